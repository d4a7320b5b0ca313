#include "features/documents/presentation/widgets/rename_document_dialog.h"

#include "core/documents/document_marks.h"
#include "core/bloc/app_state_holders.h"
#include "core/dependency_injection/service_registry.h"
#include "features/documents/domain/usecases/rename_document_use_case.h"
#include "features/documents/presentation/cubit/all_documents_cubit.h"
#include "l10n/app_localizations.h"

namespace {

DocumentNameDialog::Mode renameMode(const DocumentEntity& document) {
    const AppLocalizations& l10n = AppLocalizations::of();
    DocumentNameDialog::Mode mode;
    mode.icon = MaterialIcon::edit;
    mode.title = l10n.renameDocumentTitle();
    mode.submitLabel = l10n.rename();
    mode.initialText = DocumentNameDialog::nameWithoutExtension(document);
    mode.sourceIsDuplicate = false;
    mode.successMessage = l10n.documentRenamedSuccess();
    mode.fallbackError = l10n.errorRenameFailed();
    mode.operation = [useCase = sl.get<RenameDocumentUseCase>()](DocumentEntity old, QString name) {
        return useCase->call(std::move(old), std::move(name));
    };
    // The pinned list reads the moved records at its next load.
    mode.publish = [](const DocumentEntity& old, const DocumentEntity& renamed) {
        AppStateHolders::of<AllDocumentsCubit>().onDocumentRenamed(old, renamed);
        DocumentMarks::of().documentRenamed(old, renamed);
    };
    return mode;
}

}  // namespace

RenameDocumentDialog::RenameDocumentDialog(QWidget* context, const DocumentEntity& document)
    : DocumentNameDialog(context, document, renameMode(document)) {
    setObjectName(QStringLiteral("renameDocumentDialog"));
}

void RenameDocumentDialog::show(QWidget* context, const DocumentEntity& document) {
    if (!context) {
        return;
    }
    auto* dialog = new RenameDocumentDialog(context, document);
    dialog->QWidget::show();
}
