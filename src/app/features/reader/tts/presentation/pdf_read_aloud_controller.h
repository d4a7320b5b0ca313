#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/subscription.h"
#include "features/reader/tts/presentation/cubit/pdf_tts_state.h"

class PagedDocument;
class PdfTtsCubit;
class PdfTtsPlayerBar;
class QVBoxLayout;
class QWidget;

// Read-aloud on the PDF reader screen: owns the state holder, puts the player bar into the
// screen's layout, answers the listen entry and shows read-aloud's messages. Reading stops when
// the controller goes away (a child of the screen, it goes with it). UI thread.
class PdfReadAloudController : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The opened document; none until the viewer has opened it.
        std::function<std::shared_ptr<PagedDocument>()> document;
        // The viewer's current page (1-based), none when unknown.
        std::function<std::optional<int>()> currentPage;
        // Moves the viewer to a 1-based page; it should do nothing until the viewer is ready.
        std::function<void(int page)> goToPage;
    };

    // The player bar goes into `layout` at `index` (-1: at the end); `screen` is its parent and
    // the context of the messages. The holder comes from the registry, or is built with a
    // service of its own when none is registered.
    PdfReadAloudController(QWidget* screen, QVBoxLayout* layout, int index, Hooks hooks);
    ~PdfReadAloudController() override;

    // The listen entry: pauses while playing, resumes while paused, otherwise starts at the
    // viewer's current page (1 when unknown). Nothing until the document is open.
    void listen();

    PdfTtsCubit& cubit() const { return *m_cubit; }
    PdfTtsPlayerBar* playerBar() const { return m_playerBar; }

private:
    void onState(const PdfTtsState& state);

    QPointer<QWidget> m_screen;
    Hooks m_hooks;
    std::shared_ptr<PdfTtsCubit> m_cubit;
    QPointer<PdfTtsPlayerBar> m_playerBar;
    Subscription m_subscription;
    PdfTtsState m_shown;  // the state the messages were decided on last
};
