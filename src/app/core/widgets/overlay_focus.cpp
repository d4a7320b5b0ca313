#include "core/widgets/overlay_focus.h"

#include <QApplication>
#include <QList>
#include <QWidget>

namespace {

QList<QWidget*> tabStops(QWidget* root) {
    QList<QWidget*> stops;
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        if (root->isAncestorOf(w) && w->isVisibleTo(root) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            stops.append(w);
        }
    }
    return stops;
}

}  // namespace

QWidget* OverlayFocus::first(QWidget* root) {
    const QList<QWidget*> stops = tabStops(root);
    return stops.isEmpty() ? nullptr : stops.first();
}

bool OverlayFocus::move(QWidget* root, bool next) {
    const QList<QWidget*> stops = tabStops(root);
    if (stops.isEmpty()) {
        return false;
    }
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    qsizetype target = 0;
    if (at < 0) {
        target = next ? 0 : stops.size() - 1;
    } else {
        target = (at + (next ? 1 : -1) + stops.size()) % stops.size();
    }
    stops.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
