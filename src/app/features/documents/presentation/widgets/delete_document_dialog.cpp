#include "features/documents/presentation/widgets/delete_document_dialog.h"

#include <QPointer>
#include <QPushButton>

#include "core/documents/document_marks.h"
#include "core/bloc/app_state_holders.h"
#include "core/dependency_injection/service_registry.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/snackbar_service.h"
#include "features/documents/domain/usecases/delete_document_use_case.h"
#include "features/documents/presentation/cubit/all_documents_cubit.h"
#include "l10n/app_localizations.h"

namespace {
constexpr int kButtonIconSize = 18;
}  // namespace

DeleteDocumentDialog::DeleteDocumentDialog(QWidget* context, const DocumentEntity& document)
    : AppDialog(context), m_document(document) {
    setObjectName(QStringLiteral("deleteDocumentDialog"));
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    const AppLocalizations& l10n = AppLocalizations::of();
    setTitle(MaterialIcon::deleteIcon, l10n.deleteDocumentTitle());
    setDanger(true);
    addMessage(l10n.deleteDocumentConfirmMessage(m_document.name));
    m_cancel = addButton(l10n.cancel(), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("deleteDocumentCancel"));
    m_delete = addButton(l10n.delete_(), QDialogButtonBox::DestructiveRole, false);
    m_delete->setObjectName(QStringLiteral("deleteDocumentConfirm"));
    m_delete->setIconSize(QSize(kButtonIconSize, kButtonIconSize));
    m_delete->setIcon(IconFont::icon(MaterialIcon::deleteForever, Qt::white, kButtonIconSize));
    connect(m_delete, &QPushButton::clicked, this, &DeleteDocumentDialog::confirmDelete);
}

void DeleteDocumentDialog::show(QWidget* context, const DocumentEntity& document) {
    if (!context) {
        return;
    }
    auto* dialog = new DeleteDocumentDialog(context, document);
    dialog->QWidget::show();
}

void DeleteDocumentDialog::confirmDelete() {
    const DocumentEntity document = m_document;
    const auto useCase = sl.get<DeleteDocumentUseCase>();
    QPointer<QWidget> window = parentWidget();
    runToEnd(
        m_delete, Qt::white,
        [document, useCase]() -> QCoro::Task<void> {
            co_await useCase->call(document);
            AppStateHolders::of<AllDocumentsCubit>().onDocumentDeleted(document.id);
            DocumentMarks::of().documentDeleted(document.id);
        },
        AppLocalizations::of().documentDeletedSuccess(),
        [window](const QString& failure) {
            SnackbarService::showInfo(
                window, AppLocalizations::of().errorDeleteFailed() + QStringLiteral(": ") + failure);
        });
}
