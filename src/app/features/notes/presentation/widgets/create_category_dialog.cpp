#include "features/notes/presentation/widgets/create_category_dialog.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "l10n/app_localizations.h"

namespace {
constexpr int kButtonIconSize = 18;
constexpr int kFieldIconSize = 20;
}  // namespace

CreateCategoryDialog::CreateCategoryDialog(QWidget* context) : AppDialog(context) {
    setObjectName(QStringLiteral("createCategoryDialog"));
    const AppLocalizations& l10n = AppLocalizations::of();
    setTitle(MaterialIcon::folder, l10n.createCategory());
    addMessage(l10n.createCategoryPrompt())->setObjectName(QStringLiteral("createCategoryPrompt"));

    auto* label = new QLabel(l10n.categoryName(), this);
    label->setObjectName(QStringLiteral("createCategoryFieldLabel"));
    label->setProperty("role", QStringLiteral("caption"));
    bodyLayout()->addWidget(label);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("createCategoryField"));
    m_field->setPlaceholderText(l10n.categoryName());
    m_field->setAccessibleName(l10n.categoryName());
    m_field->setFixedWidth(kFieldWidth);
    auto* folder = m_field->addAction(QIcon(), QLineEdit::LeadingPosition);
    const auto refreshIcon = [this, folder] {
        folder->setIcon(
            IconFont::icon(MaterialIcon::folder, AppTheme::colors().textMuted, kFieldIconSize));
        m_create->setIcon(
            IconFont::icon(MaterialIcon::add, AppTheme::colors().onPrimary, kButtonIconSize));
    };
    bodyLayout()->addWidget(m_field);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("createCategoryError"));
    m_error->setProperty("role", QStringLiteral("errorText"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->hide();
    bodyLayout()->addWidget(m_error);
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        m_error->clear();
        m_error->hide();
    });

    m_cancel = addButton(l10n.cancel(), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("createCategoryCancel"));
    m_create = addButton(l10n.create(), QDialogButtonBox::AcceptRole, false);
    m_create->setObjectName(QStringLiteral("createCategorySubmit"));
    m_create->setIconSize(QSize(kButtonIconSize, kButtonIconSize));
    connect(m_create, &QPushButton::clicked, this, &CreateCategoryDialog::submit);
    refreshIcon();
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, refreshIcon);
}

CreateCategoryDialog* CreateCategoryDialog::ask(QWidget* context, Callback onClosed) {
    auto* dialog = new CreateCategoryDialog(context);
    connect(dialog, &QDialog::finished, dialog, [dialog, onClosed = std::move(onClosed)] {
        dialog->deleteLater();
        if (onClosed) {
            onClosed(dialog->enteredName());
        }
    });
    dialog->QWidget::show();
    return dialog;
}

QString CreateCategoryDialog::errorText() const {
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

void CreateCategoryDialog::submit() {
    const QString name = m_field->text().trimmed();
    if (name.isEmpty()) {
        const QString text = AppLocalizations::of().errorEmptyCategoryName();
        m_error->setText(text.isEmpty() ? QStringLiteral("Category name cannot be empty") : text);
        m_error->show();
        m_field->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_name = name;
    accept();
}
