#include "features/documents/presentation/widgets/save_as_copy_dialog.h"

#include "core/bloc/app_state_holders.h"
#include "core/dependency_injection/service_registry.h"
#include "features/documents/domain/usecases/save_as_copy_use_case.h"
#include "features/documents/presentation/cubit/all_documents_cubit.h"
#include "l10n/app_localizations.h"

namespace {

DocumentNameDialog::Mode copyMode(const DocumentEntity& document) {
    const AppLocalizations& l10n = AppLocalizations::of();
    DocumentNameDialog::Mode mode;
    mode.icon = MaterialIcon::contentCopy;
    mode.title = l10n.saveAsCopyTitle();
    mode.submitLabel = l10n.save();
    mode.initialText = DocumentNameDialog::nameWithoutExtension(document) + QStringLiteral("_copy");
    mode.sourceIsDuplicate = true;
    mode.successMessage = l10n.saveAsCopySuccess();
    mode.fallbackError = l10n.errorSaveAsCopyFailed();
    mode.operation = [useCase = sl.get<SaveAsCopyUseCase>()](DocumentEntity source, QString name) {
        return useCase->call(std::move(source), std::move(name));
    };
    mode.publish = [](const DocumentEntity&, const DocumentEntity& copy) {
        AppStateHolders::of<AllDocumentsCubit>().onDocumentAdded(copy);
    };
    return mode;
}

}  // namespace

SaveAsCopyDialog::SaveAsCopyDialog(QWidget* context, const DocumentEntity& document)
    : DocumentNameDialog(context, document, copyMode(document)) {
    setObjectName(QStringLiteral("saveAsCopyDialog"));
}

void SaveAsCopyDialog::show(QWidget* context, const DocumentEntity& document) {
    if (!context) {
        return;
    }
    auto* dialog = new SaveAsCopyDialog(context, document);
    dialog->QWidget::show();
}
