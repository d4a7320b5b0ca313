#include "core/navigation/navigator.h"

#include "core/navigation/route_page.h"

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent) {}

void Navigator::push(QWidget* page) {
    addWidget(page);
    setCurrentWidget(page);
    page->setFocus();
    Q_EMIT topChanged(page);
}

void Navigator::pop() {
    if (!canPop()) {
        return;
    }
    discard(currentWidget());
    reveal();
}

void Navigator::popToFirst() {
    if (!canPop()) {
        return;
    }
    while (count() > 1) {
        discard(widget(count() - 1));
    }
    reveal();
}

void Navigator::replaceAll(QWidget* page) {
    while (count() > 0) {
        discard(widget(count() - 1));
    }
    push(page);
}

void Navigator::discard(QWidget* page) {
    removeWidget(page);
    page->hide();
    // Deleted later: the screen may be the one whose button asked for this.
    page->deleteLater();
}

void Navigator::reveal() {
    QWidget* page = currentWidget();
    setCurrentWidget(page);
    if (page != nullptr) {
        page->setFocus();
    }
    if (auto* routePage = qobject_cast<RoutePage*>(page)) {
        routePage->onRevealed();
    }
    Q_EMIT topChanged(page);
}
