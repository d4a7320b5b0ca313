#include "features/external/presentation/open_url_dialog.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/navigation/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/web/document_url_detector.h"
#include "features/external/presentation/open_url_texts.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kFieldIconSize = 20;

QString text(const char* english) {
    return QString::fromUtf8(english);
}

}  // namespace

OpenUrlDialog::Check OpenUrlDialog::check(const QString& input) {
    QString address = input.trimmed();
    if (address.isEmpty()) {
        return {{}, text(OpenUrlTexts::kEmptyUrl)};
    }
    // "example.com/a.pdf" means a web address; "/tmp/a.pdf" does not.
    if (!address.contains(QLatin1String("://")) && address.contains(QLatin1Char('.')) &&
        !address.startsWith(QLatin1Char('/'))) {
        address.prepend(QLatin1String("https://"));
    }
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        return {{}, text(OpenUrlTexts::kInvalidUrl)};
    }
    if (!DocumentUrlDetector::detectType(address)) {
        return {{}, text(OpenUrlTexts::kUnsupportedFormat)};
    }
    return {address, {}};
}

OpenUrlDialog* OpenUrlDialog::present(QWidget* context) {
    auto* dialog = new OpenUrlDialog(context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

OpenUrlDialog::OpenUrlDialog(QWidget* parent) : AppDialog(parent) {
    setObjectName(QStringLiteral("openUrlDialog"));
    setTitle(MaterialIcon::link, text(OpenUrlTexts::kTitle));
    QLabel* explanation = addMessage(text(OpenUrlTexts::kExplanation));
    explanation->setObjectName(QStringLiteral("openUrlExplanation"));

    auto* fieldBox = new QVBoxLayout;
    fieldBox->setSpacing(6);
    auto* label = new QLabel(text(OpenUrlTexts::kFieldLabel));
    label->setProperty("role", QStringLiteral("caption"));
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("urlField"));
    m_field->setPlaceholderText(text(OpenUrlTexts::kFieldHint));
    m_field->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    m_field->setMinimumWidth(360);
    label->setBuddy(m_field);
    m_globe = m_field->addAction(QIcon(), QLineEdit::LeadingPosition);
    m_clear = m_field->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_clear->setObjectName(QStringLiteral("clearUrlAction"));
    m_clear->setToolTip(AppLocalizations::of().clear());
    m_paste = m_field->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_paste->setObjectName(QStringLiteral("pasteUrlAction"));
    m_paste->setToolTip(text(OpenUrlTexts::kPaste));
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("urlError"));
    m_error->setProperty("role", QStringLiteral("errorText"));
    m_error->setWordWrap(true);
    m_error->hide();
    fieldBox->addWidget(label);
    fieldBox->addWidget(m_field);
    fieldBox->addWidget(m_error);
    bodyLayout()->addLayout(fieldBox);

    connect(m_clear, &QAction::triggered, this, [this] {
        m_field->clear();
        setError({});
    });
    connect(m_paste, &QAction::triggered, this, &OpenUrlDialog::paste);
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        if (!m_error->isHidden()) {
            setError({});
        }
    });
    connect(m_field, &QLineEdit::textChanged, this, &OpenUrlDialog::updateClearAction);

    addButton(AppLocalizations::of().cancel(), QDialogButtonBox::RejectRole);
    // Enter in the field presses this default button, so the field needs no handler of its own.
    m_open = addButton(text(OpenUrlTexts::kOpen), QDialogButtonBox::AcceptRole, false);
    m_open->setObjectName(QStringLiteral("openUrlButton"));
    connect(m_open, &QPushButton::clicked, this, &OpenUrlDialog::submit);

    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &OpenUrlDialog::applyTheme);
    applyTheme();
    updateClearAction();
}

QString OpenUrlDialog::errorText() const {
    return m_error->isHidden() ? QString() : m_error->text();
}

void OpenUrlDialog::submit() {
    const Check result = check(m_field->text());
    if (!result.error.isEmpty()) {
        setError(result.error);
        return;
    }
    accept();
    Router::of().push(QStringLiteral("/reader"), QVariant(result.address));
}

void OpenUrlDialog::paste() {
    const QString pasted = QGuiApplication::clipboard()->text().trimmed();
    if (pasted.isEmpty()) {
        return;
    }
    m_field->setText(pasted);
    setError({});
}

void OpenUrlDialog::setError(const QString& error) {
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    // The field's outline turns red with a message under it.
    m_field->setStyleSheet(
        error.isEmpty() ? QString()
                        : QStringLiteral("QLineEdit { border: 2px solid %1; padding: 9px 11px; }")
                              .arg(AppTheme::css(AppTheme::colors().error)));
}

void OpenUrlDialog::updateClearAction() {
    m_clear->setVisible(!m_field->text().isEmpty());
}

void OpenUrlDialog::applyTheme() {
    const ThemeColors& colors = AppTheme::colors();
    m_globe->setIcon(IconFont::icon(MaterialIcon::language, colors.textMuted, kFieldIconSize));
    m_clear->setIcon(IconFont::icon(MaterialIcon::close, colors.textMuted, kFieldIconSize));
    m_paste->setIcon(IconFont::icon(MaterialIcon::contentPaste, colors.textMuted, kFieldIconSize));
    m_open->setIcon(IconFont::icon(MaterialIcon::openInBrowser, colors.onPrimary, 18));
    if (!m_error->isHidden()) {
        setError(m_error->text());
    }
}
