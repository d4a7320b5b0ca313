#pragma once

#include <memory>

#include "core/navigation/route_page.h"
#include "core/bloc/subscription.h"

class PermissionCubit;
class PrimaryButton;
class QLabel;

// Asks for storage access. On the desktop access is always granted, so the page passes straight
// on to the main screen.
class PermissionPage : public RoutePage {
    Q_OBJECT
public:
    explicit PermissionPage(QWidget* parent = nullptr);
    ~PermissionPage() override;

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void goHome();

    std::shared_ptr<PermissionCubit> m_cubit;
    Subscription m_subscription;
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
    PrimaryButton* m_button = nullptr;
    bool m_firstFrameSeen = false;
};
