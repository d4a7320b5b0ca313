#include "app/cubit/main_screen_cubit.h"

MainScreenCubit::MainScreenCubit(int initialIndex, Clock clock)
    : Cubit(MainScreenState{std::nullopt, initialIndex}), m_clock(std::move(clock)) {}

void MainScreenCubit::setCurrentIndex(int index) {
    MainScreenState next = state();
    next.currentIndex = index;
    emit(next);
}

bool MainScreenCubit::onBackPressed() {
    const QDateTime now = m_clock();
    const auto& last = state().lastBackPressTime;
    // Whole seconds, rounded down: 1.9 s apart still exits, 2.0 s does not.
    if (last && last->msecsTo(now) / 1000 < 2) {
        return true;
    }
    MainScreenState next = state();
    next.lastBackPressTime = now;
    emit(next);
    return false;
}
