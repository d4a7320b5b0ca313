#include "features/onboarding/presentation/widgets/page_indicator.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/theme/app_theme.h"

namespace {
constexpr double kDot = 8;
constexpr double kGap = 8;
constexpr double kStretch = 3;
}  // namespace

PageIndicator::PageIndicator(int count, QWidget* parent) : QWidget(parent), m_count(count) {
    setObjectName(QStringLiteral("pageIndicator"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void PageIndicator::setPosition(double position) {
    m_position = position;
    update();
}

double PageIndicator::dotWidth(int index) const {
    // 1 at the current page, falling to 0 one page away.
    const double nearness = std::max(0.0, 1.0 - std::abs(m_position - index));
    return kDot + (kStretch - 1) * kDot * nearness;
}

QSize PageIndicator::sizeHint() const {
    return {static_cast<int>(std::ceil(m_count * kDot + (m_count - 1) * kGap + (kStretch - 1) * kDot)),
            static_cast<int>(kDot)};
}

void PageIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor primary = AppTheme::colors().primary;
    QColor faint = primary;
    faint.setAlpha(51);
    double total = (m_count - 1) * kGap;
    for (int i = 0; i < m_count; ++i) {
        total += dotWidth(i);
    }
    double x = (width() - total) / 2;
    const double y = (height() - kDot) / 2;
    const int current = static_cast<int>(std::lround(m_position));
    for (int i = 0; i < m_count; ++i) {
        const double w = dotWidth(i);
        painter.setBrush(i == current ? primary : faint);
        painter.drawRoundedRect(QRectF(x, y, w, kDot), kDot / 2, kDot / 2);
        x += w + kGap;
    }
}
