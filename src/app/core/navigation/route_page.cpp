#include "core/navigation/route_page.h"

RoutePage::RoutePage(QWidget* parent) : QWidget(parent) {}

void RoutePage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && m_translated) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

void RoutePage::showEvent(QShowEvent* event) {
    if (!m_translated) {
        m_translated = true;
        retranslate();
    }
    QWidget::showEvent(event);
}
