#include "features/reader/presentation/widgets/go_to_page_dialog.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "features/reader/presentation/cubit/pdf_reader_cubit.h"
#include "l10n/app_localizations.h"

GoToPageDialog::GoToPageDialog(PdfReaderCubit& cubit, QWidget* parent) : AppDialog(parent), m_cubit(cubit) {
    setObjectName(QStringLiteral("goToPageDialog"));
    const AppLocalizations& l10n = AppLocalizations::of();
    setTitle(MaterialIcon::findInPage, l10n.goToPageTitle());
    auto* label = new QLabel(l10n.pageNumber(), this);
    label->setProperty("role", QStringLiteral("caption"));
    bodyLayout()->addWidget(label);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("pageNumberField"));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    bodyLayout()->addWidget(m_field);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("pageNumberError"));
    m_error->setProperty("role", QStringLiteral("errorText"));
    m_error->hide();
    bodyLayout()->addWidget(m_error);

    addButton(l10n.cancel(), QDialogButtonBox::RejectRole);
    QPushButton* go = addButton(l10n.goToPageAction(), QDialogButtonBox::AcceptRole, false);
    go->setObjectName(QStringLiteral("goToPageButton"));
    const auto restyle = [go] {
        go->setIcon(IconFont::icon(MaterialIcon::arrowForward, AppTheme::colors().onPrimary, 18));
    };
    connect(AppTheme::notifier(), &ThemeNotifier::changed, go, restyle);
    restyle();
    connect(go, &QPushButton::clicked, this, &GoToPageDialog::submit);

    m_subscription = m_cubit.listen([this](const PdfReaderState&) { render(); });
    render();
    QTimer::singleShot(0, m_field, qOverload<>(&QWidget::setFocus));
}

GoToPageDialog* GoToPageDialog::showFor(PdfReaderCubit& cubit, QWidget* context) {
    cubit.clearPageNavigationError();
    auto* dialog = new GoToPageDialog(cubit, context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Drawn over the window, it would outlive the reader (a hand-off replaces the screen) and
    // keep a dangling state holder.
    QObject::connect(context, &QObject::destroyed, dialog, &QDialog::reject);
    dialog->open();
    return dialog;
}

QString GoToPageDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

void GoToPageDialog::render() {
    const AppLocalizations& l10n = AppLocalizations::of();
    const PdfReaderReady* ready = m_cubit.ready();
    const int total = ready != nullptr ? ready->totalPages : 0;
    m_field->setPlaceholderText(total >= 1 ? l10n.pageNumberRange(total) : l10n.pageNumber());
    const QString error = ready != nullptr ? ready->pageNavigationError.value_or(QString()) : QString();
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
}

void GoToPageDialog::submit() {
    if (m_cubit.goToPage(m_field->text())) {
        accept();
    }
}
