#pragma once

#include <QDateTime>

#include <functional>

#include "app/cubit/main_screen_state.h"
#include "core/bloc/cubit.h"

// The main screen's selected tab and its double-back-to-exit rule.
class MainScreenCubit : public Cubit<MainScreenState> {
public:
    using Clock = std::function<QDateTime()>;

    explicit MainScreenCubit(int initialIndex, Clock clock = &QDateTime::currentDateTime);

    void setCurrentIndex(int index);
    // A back action on the first tab: true when it is the second within 2 whole seconds and the
    // application should exit; otherwise the time is kept and the caller shows the hint.
    bool onBackPressed();

private:
    Clock m_clock;
};
