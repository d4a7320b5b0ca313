#include "features/storage_reset/presentation/widgets/confirm_action_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/app_dialog.h"
#include "l10n/app_localizations.h"

std::optional<bool> ConfirmActionDialog::ask(QWidget* parent, const QString& title,
                                             const QString& message, const QString& warning,
                                             const QString& confirmLabel) {
    AppDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("confirmActionDialog"));
    dialog.setTitle(title);
    dialog.setDanger(true);
    dialog.addMessage(message);
    if (!warning.isEmpty()) {
        dialog.bodyLayout()->addSpacing(12);
        auto* warningLabel = new QLabel(warning, &dialog);
        warningLabel->setObjectName(QStringLiteral("confirmActionWarning"));
        warningLabel->setWordWrap(true);
        warningLabel->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;")
                                        .arg(AppTheme::colors().error.name()));
        dialog.bodyLayout()->addWidget(warningLabel);
    }
    bool cancelled = false;
    QPushButton* cancel =
        dialog.addButton(AppLocalizations::of().cancel(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("confirmActionCancel"));
    QObject::connect(cancel, &QPushButton::clicked, [&cancelled] { cancelled = true; });
    QPushButton* confirm = dialog.addButton(confirmLabel, QDialogButtonBox::DestructiveRole);
    confirm->setObjectName(QStringLiteral("confirmActionConfirm"));
    if (dialog.exec() == QDialog::Accepted) {
        return true;
    }
    if (cancelled) {
        return false;
    }
    return std::nullopt;
}
