#include "features/reader/tts/presentation/pdf_read_aloud_controller.h"

#include <QVBoxLayout>
#include <QWidget>

#include "core/dependency_injection/service_registry.h"
#include "core/utils/optional_analytics.h"
#include "core/widgets/snackbar_service.h"
#include "core/documents/paged_document.h"
#include "features/reader/tts/presentation/cubit/pdf_tts_cubit.h"
#include "features/reader/tts/presentation/widgets/pdf_tts_player_bar.h"
#include "l10n/app_localizations.h"

namespace {

std::shared_ptr<PdfTtsCubit> makeCubit() {
    if (sl.isRegistered<PdfTtsCubit>()) {
        return sl.get<PdfTtsCubit>();
    }
    return std::make_shared<PdfTtsCubit>(nullptr, analyticsIfRegistered());
}

}  // namespace

PdfReadAloudController::PdfReadAloudController(QWidget* screen, QVBoxLayout* layout, int index,
                                               Hooks hooks)
    : QObject(screen), m_screen(screen), m_hooks(std::move(hooks)), m_cubit(makeCubit()) {
    m_playerBar = new PdfTtsPlayerBar(*m_cubit, screen);
    layout->insertWidget(index, m_playerBar);
    m_shown = m_cubit->state();
    m_subscription = m_cubit->listen([this](const PdfTtsState& state) { onState(state); });
}

PdfReadAloudController::~PdfReadAloudController() {
    m_subscription.cancel();
    m_cubit->close();
    // The bar renders from the holder, which goes with this controller.
    delete m_playerBar.data();
}

void PdfReadAloudController::listen() {
    std::shared_ptr<PagedDocument> document = m_hooks.document ? m_hooks.document() : nullptr;
    if (!document) {
        return;
    }
    switch (m_cubit->state().status) {
        case PdfTtsStatus::playing:
            m_cubit->pauseReading();
            return;
        case PdfTtsStatus::paused:
            m_cubit->resumeReading();
            return;
        default:
            break;
    }
    const int startPage = (m_hooks.currentPage ? m_hooks.currentPage() : std::nullopt).value_or(1);
    // The screen may be gone by the time a page is read; the pointer says so.
    QPointer<QWidget> screen = m_screen;
    auto goToPage = m_hooks.goToPage;
    m_cubit->startReading(
        [screen, goToPage](int page) {
            if (screen && goToPage)
                goToPage(page);
        },
        std::move(document), startPage);
}

void PdfReadAloudController::onState(const PdfTtsState& state) {
    const bool statusChanged = state.status != m_shown.status;
    const bool newError = state.errorMessage.has_value() && !state.errorMessage->isEmpty() &&
                          state.errorMessage != m_shown.errorMessage;
    m_shown = state;
    if ((!statusChanged && !newError) || !m_screen) {
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::of();
    if (state.status == PdfTtsStatus::noExtractableText) {
        SnackbarService::showInfo(m_screen, l10n.noExtractableText());
    } else if (state.errorMessage && !state.errorMessage->isEmpty()) {
        SnackbarService::showError(m_screen, l10n.ttsErrorOccurred());
    }
}
