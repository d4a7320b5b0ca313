#include "app/reader/unsupported_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/app_router.h"
#include "core/widgets/app_bar.h"

UnsupportedPage::UnsupportedPage(const QString& message, QWidget* parent)
    : RoutePage(parent), m_message(message) {
    setObjectName(QStringLiteral("unsupportedPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new AppBar(this);
    bar->setTitle(QStringLiteral("Unsupported"));
    bar->setBackVisible(true);
    connect(bar, &AppBar::backRequested, this, [] { AppRouter::router().back(); });
    layout->addWidget(bar);
    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("unsupportedMessage"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
}

bool UnsupportedPage::handleBack() {
    AppRouter& router = AppRouter::router();
    if (router.canPop()) {
        return false;
    }
    router.go(QStringLiteral("/home"));
    return true;
}
