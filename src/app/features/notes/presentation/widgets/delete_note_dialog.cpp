#include "features/notes/presentation/widgets/delete_note_dialog.h"

#include <QPushButton>

#include "core/theme/icon_font.h"
#include "l10n/app_localizations.h"

namespace {
constexpr int kButtonIconSize = 18;
}  // namespace

DeleteNoteDialog::DeleteNoteDialog(QWidget* context, const Texts& texts) : AppDialog(context) {
    setObjectName(QStringLiteral("deleteNoteDialog"));
    const AppLocalizations& l10n = AppLocalizations::of();
    setTitle(MaterialIcon::deleteIcon, texts.title.value_or(l10n.deleteNoteTitle()));
    setDanger(true);
    addMessage(texts.message.value_or(l10n.deleteNoteConfirmMessage()));
    // Cancel answers "no", which differs from a dismissal: it cannot simply reject.
    m_cancel = addButton(l10n.cancel(), QDialogButtonBox::RejectRole, false);
    m_cancel->setObjectName(QStringLiteral("deleteNoteCancel"));
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(kCancelled); });
    m_confirm =
        addButton(texts.confirmLabel.value_or(l10n.delete_()), QDialogButtonBox::DestructiveRole);
    m_confirm->setObjectName(QStringLiteral("deleteNoteConfirm"));
    m_confirm->setIconSize(QSize(kButtonIconSize, kButtonIconSize));
    // White on the error colour in both themes, as the button's text.
    m_confirm->setIcon(IconFont::icon(MaterialIcon::deleteForever, Qt::white, kButtonIconSize));
}

DeleteNoteDialog* DeleteNoteDialog::ask(QWidget* context, const Texts& texts, Callback onClosed) {
    auto* dialog = new DeleteNoteDialog(context, texts);
    connect(dialog, &QDialog::finished, dialog, [dialog, onClosed = std::move(onClosed)] {
        dialog->deleteLater();
        if (onClosed) {
            onClosed(dialog->answer());
        }
    });
    dialog->QWidget::show();
    return dialog;
}

std::optional<bool> DeleteNoteDialog::answer() const {
    switch (result()) {
        case QDialog::Accepted:
            return true;
        case kCancelled:
            return false;
        default:
            return std::nullopt;
    }
}
