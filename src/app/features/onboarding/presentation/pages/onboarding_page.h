#pragma once

#include <QList>

#include <memory>

#include "core/navigation/route_page.h"
#include "core/bloc/subscription.h"
#include "core/theme/material_icon.h"

class OnboardingCubit;
class PageIndicator;
class PageView;
class PrimaryButton;
class QLabel;
class QLayout;
class QPushButton;
class QToolButton;

// Three introduction pages shown once, before the main screen.
class OnboardingPage : public RoutePage {
    Q_OBJECT
public:
    static constexpr int kPageCount = 3;
    static constexpr int kNextPageMs = 300;
    static constexpr int kNextButtonSize = 56;

    explicit OnboardingPage(QWidget* parent = nullptr);
    ~OnboardingPage() override;

    PageView* pages() const { return m_pages; }
    // The arrow on the first two pages.
    void next();
    void skip();

protected:
    void retranslate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildIntroPage(int index, MaterialIcon icon);
    QLayout* buildControlRow();
    void onPageChanged(int index);
    void renderControls();

    std::shared_ptr<OnboardingCubit> m_cubit;
    Subscription m_subscription;
    PageView* m_pages = nullptr;
    QList<QLabel*> m_titles;
    QList<QLabel*> m_descriptions;
    QPushButton* m_skip = nullptr;
    PageIndicator* m_indicator = nullptr;
    QToolButton* m_next = nullptr;
    PrimaryButton* m_getStarted = nullptr;
};
