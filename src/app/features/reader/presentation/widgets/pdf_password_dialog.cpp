#include "features/reader/presentation/widgets/pdf_password_dialog.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/utils/signal_or_destroyed.h"
#include "l10n/app_localizations.h"

PdfPasswordDialog::PdfPasswordDialog(bool retry, QWidget* parent) : AppDialog(parent) {
    setObjectName(QStringLiteral("pdfPasswordDialog"));
    setDismissOnScrimClick(false);
    const AppLocalizations& l10n = AppLocalizations::of();
    setTitle(MaterialIcon::lock, l10n.passwordProtectedTitle());
    addMessage(l10n.passwordProtectedMessage())->setProperty("role", QStringLiteral("muted"));

    auto* label = new QLabel(l10n.passwordLabel(), this);
    label->setProperty("role", QStringLiteral("caption"));
    bodyLayout()->addWidget(label);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("passwordField"));
    m_field->setPlaceholderText(l10n.passwordHint());
    m_field->setEchoMode(QLineEdit::Password);
    QAction* lock = m_field->addAction(QIcon(), QLineEdit::LeadingPosition);
    m_visibility = m_field->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_visibility->setObjectName(QStringLiteral("passwordVisibility"));
    connect(m_visibility, &QAction::triggered, this, [this] {
        m_hidden = !m_hidden;
        renderVisibility();
    });
    bodyLayout()->addWidget(m_field);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("passwordError"));
    m_error->setProperty("role", QStringLiteral("errorText"));
    m_error->setWordWrap(true);
    m_error->hide();
    bodyLayout()->addWidget(m_error);
    connect(m_field, &QLineEdit::textEdited, this, [this] { setError({}); });

    addButton(l10n.cancel(), QDialogButtonBox::RejectRole);
    QPushButton* open = addButton(l10n.openAction(), QDialogButtonBox::AcceptRole, false);
    open->setObjectName(QStringLiteral("passwordOpen"));
    connect(open, &QPushButton::clicked, this, &PdfPasswordDialog::submit);
    if (retry) {
        setError(l10n.passwordIncorrect());
    }
    const auto restyle = [this, lock, open] {
        const ThemeColors& colors = AppTheme::colors();
        lock->setIcon(IconFont::icon(MaterialIcon::lock, colors.textMuted, 20));
        open->setIcon(IconFont::icon(MaterialIcon::lockOpen, colors.onPrimary, 18));
        renderVisibility();
    };
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, restyle);
    restyle();
    QTimer::singleShot(0, m_field, qOverload<>(&QWidget::setFocus));
}

QString PdfPasswordDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

void PdfPasswordDialog::setError(const QString& error) {
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
}

void PdfPasswordDialog::renderVisibility() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_field->setEchoMode(m_hidden ? QLineEdit::Password : QLineEdit::Normal);
    m_visibility->setIcon(IconFont::icon(m_hidden ? MaterialIcon::visibilityOff : MaterialIcon::visibility,
                                         AppTheme::colors().textMuted, 20));
    m_visibility->setToolTip(m_hidden ? l10n.showPassword() : l10n.hidePassword());
}

void PdfPasswordDialog::submit() {
    if (m_field->text().isEmpty()) {
        setError(AppLocalizations::of().passwordEmpty());
        return;
    }
    accept();
}

QCoro::Task<std::optional<QString>> PdfPasswordDialog::ask(QWidget* context, bool retry) {
    auto* dialog = new PdfPasswordDialog(retry, context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Drawn over the window, it would stay after the reader went away; queued, so that the
    // waiting steps resume after the reader's destructor, not inside it.
    QObject::connect(context, &QObject::destroyed, dialog, &QDialog::reject, Qt::QueuedConnection);
    // Taken when it is given: the dialog is usually gone by the time the waiting step resumes.
    auto answer = std::make_shared<std::optional<QString>>();
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, answer] { *answer = dialog->m_field->text(); });
    dialog->open();
    co_await SignalOrDestroyed<int>(dialog, &QDialog::finished);
    co_return *answer;
}
