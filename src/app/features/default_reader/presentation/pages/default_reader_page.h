#pragma once

#include <memory>

#include "core/bloc/subscription.h"
#include "core/navigation/route_page.h"
#include "features/default_reader/presentation/cubit/default_reader_state.h"

class DefaultReaderCubit;
class QLabel;
class QPushButton;
class QStackedWidget;

// The invitation to make Velmora the PDF viewer. Switched off in this application: the route
// /default-reader leads to /home, and the screen, if built, leaves for /home after its first
// frame. While it exists, a return of the application to the foreground checks the status again.
class DefaultReaderPage : public RoutePage {
    Q_OBJECT
public:
    explicit DefaultReaderPage(QWidget* parent = nullptr);
    ~DefaultReaderPage() override;

    DefaultReaderCubit& cubit() const { return *m_cubit; }
    // Tests keep the screen to look at it.
    static void setLeaveAfterFirstFrameForTesting(bool leave);

protected:
    void retranslate() override;

private:
    void render(const DefaultReaderState& state);

    std::shared_ptr<DefaultReaderCubit> m_cubit;
    Subscription m_subscription;
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
    QStackedWidget* m_actions = nullptr;
    QPushButton* m_setDefault = nullptr;
    QPushButton* m_notNow = nullptr;
};
