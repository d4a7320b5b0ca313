#include "features/reader/frame/reader_body_state.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/icon_view.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kStateIconSize = 56;
constexpr int kButtonIconSize = 18;

QVBoxLayout* blockLayout(QWidget* block) {
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(12);
    layout->addStretch();
    return layout;
}

QLabel* titleLabel(QWidget* parent, const char* objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPixelSize(18);
    label->setFont(bold);
    return label;
}

QLabel* messageLabel(QWidget* parent, const char* objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setProperty("role", QStringLiteral("caption"));
    return label;
}

}  // namespace

ReaderBodyState::ReaderBodyState(QWidget* parent) : QStackedWidget(parent) {
    m_loading = buildLoading();
    m_failure = buildFailure();
    m_unsupported = buildUnsupported();
    addWidget(m_loading);
    addWidget(m_failure);
    addWidget(m_unsupported);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &ReaderBodyState::render);
    render();
    showLoading(QString());
}

QWidget* ReaderBodyState::buildLoading() {
    auto* block = new QWidget(this);
    auto* layout = new QVBoxLayout(block);
    layout->addStretch();
    layout->addWidget(new BusyIndicator(block), 0, Qt::AlignHCenter);
    m_loadingText = new QLabel(block);
    m_loadingText->setObjectName(QStringLiteral("readerLoadingText"));
    m_loadingText->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_loadingText);
    layout->addStretch();
    return block;
}

QWidget* ReaderBodyState::buildFailure() {
    auto* block = new QWidget(this);
    QVBoxLayout* layout = blockLayout(block);
    auto* icon = new IconView(MaterialIcon::errorOutline, kStateIconSize, block);
    icon->setObjectName(QStringLiteral("readerErrorIcon"));
    icon->setColor(AppTheme::colors().error);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    m_failureTitle = titleLabel(block, "readerErrorTitle");
    m_failureTitle->setWordWrap(false);
    layout->addWidget(m_failureTitle);
    m_failureMessage = messageLabel(block, "readerErrorDetail");
    layout->addWidget(m_failureMessage);
    m_failureButton = new QPushButton(block);
    m_failureButton->setObjectName(QStringLiteral("readerGoBack"));
    connect(m_failureButton, &QPushButton::clicked, this, [this] {
        if (m_failureAction == FailureAction::retry) {
            Q_EMIT retryRequested();
        } else {
            Q_EMIT goBackRequested();
        }
    });
    layout->addWidget(m_failureButton, 0, Qt::AlignHCenter);
    layout->addStretch();
    return block;
}

QWidget* ReaderBodyState::buildUnsupported() {
    auto* block = new QWidget(this);
    QVBoxLayout* layout = blockLayout(block);
    m_warningIcon = new IconView(MaterialIcon::warning, kStateIconSize, block);
    m_warningIcon->setObjectName(QStringLiteral("readerWarningIcon"));
    layout->addWidget(m_warningIcon, 0, Qt::AlignHCenter);
    m_unsupportedTitle = titleLabel(block, "readerUnsupportedTitle");
    layout->addWidget(m_unsupportedTitle);
    m_unsupportedMessage = messageLabel(block, "readerUnsupportedMessage");
    layout->addWidget(m_unsupportedMessage);
    m_unsupportedBack = new QPushButton(block);
    m_unsupportedBack->setObjectName(QStringLiteral("readerUnsupportedGoBack"));
    connect(m_unsupportedBack, &QPushButton::clicked, this, &ReaderBodyState::goBackRequested);
    layout->addWidget(m_unsupportedBack, 0, Qt::AlignHCenter);
    layout->addStretch();
    return block;
}

void ReaderBodyState::setContent(QWidget* content) {
    if (m_content != nullptr) {
        removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    if (m_content != nullptr) {
        addWidget(m_content);
    }
}

void ReaderBodyState::showLoading(const QString& text) {
    m_loadingText->setText(text);
    m_shown = Shown::loading;
    Q_EMIT shownChanged(m_shown);
    setCurrentWidget(m_loading);
}

void ReaderBodyState::showFailure(const QString& title, const QString& message, FailureAction action) {
    m_failureTitle->setText(title);
    m_failureMessage->setText(message);
    m_failureAction = action;
    render();
    m_shown = Shown::failure;
    Q_EMIT shownChanged(m_shown);
    setCurrentWidget(m_failure);
}

void ReaderBodyState::showUnsupported(const QString& title, const QString& message) {
    m_unsupportedTitle->setText(title);
    m_unsupportedMessage->setText(message);
    m_shown = Shown::unsupported;
    Q_EMIT shownChanged(m_shown);
    setCurrentWidget(m_unsupported);
}

void ReaderBodyState::showContent() {
    if (m_content == nullptr) {
        return;
    }
    m_shown = Shown::content;
    Q_EMIT shownChanged(m_shown);
    setCurrentWidget(m_content);
}

int ReaderBodyState::downloadPercent(qint64 received, qint64 total) {
    return total >= 1 ? static_cast<int>(received * 100 / total) : 0;
}

QString ReaderBodyState::loadingText() const {
    return m_shown == Shown::loading ? m_loadingText->text() : QString();
}

QString ReaderBodyState::failureTitle() const {
    return m_shown == Shown::failure ? m_failureTitle->text() : QString();
}

QString ReaderBodyState::failureMessage() const {
    return m_shown == Shown::failure ? m_failureMessage->text() : QString();
}

void ReaderBodyState::render() {
    const AppLocalizations& l10n = AppLocalizations::of();
    const QColor onPrimary = AppTheme::colors().onPrimary;
    const bool retry = m_failureAction == FailureAction::retry;
    m_failureButton->setObjectName(retry ? QStringLiteral("readerRetry") : QStringLiteral("readerGoBack"));
    m_failureButton->setText(retry ? l10n.retry() : l10n.goBack());
    m_failureButton->setIcon(
        IconFont::icon(retry ? MaterialIcon::refresh : MaterialIcon::arrowBack, onPrimary, kButtonIconSize));
    m_unsupportedBack->setText(l10n.goBack());
    m_unsupportedBack->setIcon(IconFont::icon(MaterialIcon::arrowBack, onPrimary, kButtonIconSize));
    m_warningIcon->setColor(AppTheme::colors().warning);
}
