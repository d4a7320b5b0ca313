#include "core/widgets/snackbar_service.h"

#include <QWidget>

#include "core/widgets/snackbar.h"

namespace {

int g_durationOverrideMs = 0;

Snackbar* shownIn(QWidget* window) {
    for (Snackbar* bar : window->findChildren<Snackbar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!bar->isDismissing()) {
            return bar;
        }
    }
    return nullptr;
}

void show(QWidget* context, Snackbar::Kind kind, const QString& message) {
    if (!context) {
        return;
    }
    QWidget* window = context->window();
    for (Snackbar* bar : window->findChildren<Snackbar*>(QString(), Qt::FindDirectChildrenOnly)) {
        bar->discard();
    }
    auto* bar = new Snackbar(window, kind, message);
    bar->start(g_durationOverrideMs > 0 ? g_durationOverrideMs
                                        : SnackbarService::kDisplayDurationMs);
}

}  // namespace

void SnackbarService::showInfo(QWidget* context, const QString& message) {
    show(context, Snackbar::Kind::info, message);
}

void SnackbarService::showSuccess(QWidget* context, const QString& message) {
    show(context, Snackbar::Kind::success, message);
}

void SnackbarService::showError(QWidget* context, const QString& message) {
    show(context, Snackbar::Kind::error, message);
}

QWidget* SnackbarService::current(QWidget* window) {
    return window ? shownIn(window->window()) : nullptr;
}

void SnackbarService::setDisplayDurationForTesting(int durationMs) {
    g_durationOverrideMs = durationMs;
}
