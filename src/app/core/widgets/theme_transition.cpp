#include "core/widgets/theme_transition.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>

#include "core/theme/app_theme.h"

namespace {
const char* const kOverlayName = "themeTransitionOverlay";
}  // namespace

void ThemeTransition::run(QWidget* root, std::function<void()> change) {
    if (!root || !root->isVisible()) {
        if (change) {
            change();
        }
        return;
    }
    // The picture includes an overlay still fading from a previous change: what the user sees.
    const QPixmap before = root->grab();
    for (QLabel* old :
         root->findChildren<QLabel*>(QLatin1String(kOverlayName), Qt::FindDirectChildrenOnly)) {
        old->hide();
        old->deleteLater();
    }
    if (change) {
        change();
    }

    auto* overlay = new QLabel(root);
    overlay->setObjectName(QLatin1String(kOverlayName));
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->setPixmap(before);
    overlay->setGeometry(root->rect());
    auto* effect = new QGraphicsOpacityEffect(overlay);
    effect->setOpacity(1.0);
    overlay->setGraphicsEffect(effect);
    overlay->show();
    overlay->raise();

    auto* fade = new QPropertyAnimation(effect, "opacity", overlay);
    fade->setDuration(AppTheme::kTransitionMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(fade, &QPropertyAnimation::finished, overlay, &QObject::deleteLater);
    fade->start();
}
