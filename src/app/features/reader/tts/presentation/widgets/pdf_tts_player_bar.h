#pragma once

#include <QWidget>

#include "core/bloc/subscription.h"

class BusyIndicator;
class IconButton;
class IconView;
class PdfTtsCubit;
class PdfTtsSpeedChip;
class QLabel;
class QToolButton;
struct PdfTtsState;

// The read-aloud player at the bottom of the PDF reader: what is being read, the speed chip,
// stop, previous and next page and play/pause. Rendered from the holder's state; hidden unless
// reading is loading, playing or paused. Does not own the holder.
class PdfTtsPlayerBar : public QWidget {
    Q_OBJECT
public:
    explicit PdfTtsPlayerBar(PdfTtsCubit& cubit, QWidget* parent = nullptr);

    QString statusText() const { return m_statusText; }
    PdfTtsSpeedChip* speedChip() const { return m_speed; }
    QToolButton* stopButton() const;
    QToolButton* previousButton() const;
    QToolButton* nextButton() const;
    QToolButton* playPauseButton() const { return m_playPause; }
    bool isLoadingShown() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render(const PdfTtsState& state);
    void renderCurrent();
    void onPlayPause();
    void styleTheme();
    void elideStatus();

    PdfTtsCubit& m_cubit;
    Subscription m_subscription;
    IconView* m_icon = nullptr;
    QLabel* m_status = nullptr;
    QString m_statusText;
    PdfTtsSpeedChip* m_speed = nullptr;
    IconButton* m_stop = nullptr;
    IconButton* m_previous = nullptr;
    IconButton* m_next = nullptr;
    QToolButton* m_playPause = nullptr;
    BusyIndicator* m_busy = nullptr;
};
