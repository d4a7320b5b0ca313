#pragma once

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <functional>

class PdfTextSelection;
class QHBoxLayout;
class QToolButton;

// The small bar of actions over selected text: "Add to Note" and "Copy" when the document allows
// copying and text is selected, "Select All" while not everything is selected. Copy copies,
// closes the bar and says so; Select All selects everything and the bar stays, rebuilt without
// it; Add to Note waits for the selected text, closes the bar and hands over the text when it is
// not empty. The bar lives over its window and closes itself on a press elsewhere, when the
// selection goes away, and when there is nothing left to offer. UI thread.
class PdfCompactSelectionToolbar : public QFrame {
    Q_OBJECT
public:
    using AddToNote = std::function<void(const QString& text)>;

    // The window size assumed when it is not known.
    static constexpr QSize kFallbackWindowSize{360, 640};

    // Top-left corner of the bar for an anchor point, both in window coordinates:
    // left = clamp(x - 75, 12, width - 160), top = clamp(y - 48, 12, height - 80), with the
    // margin of 12 winning in a window too small for both.
    static QPoint position(QPoint anchor, QSize windowSize);
    static bool copyPossible(const PdfTextSelection& selection);
    static bool selectAllPossible(const PdfTextSelection& selection);

    // Shows the bar over the window of `context` near `anchor` (window coordinates), or nothing
    // (nullptr) when no action is possible.
    static PdfCompactSelectionToolbar* show(QWidget* context, PdfTextSelection* selection,
                                            QPoint anchor, AddToNote addToNote);

    QToolButton* addToNoteButton() const { return m_addToNote; }
    QToolButton* copyButton() const { return m_copy; }
    QToolButton* selectAllButton() const { return m_selectAll; }

    // Closes the bar; it deletes itself.
    void dismiss();

Q_SIGNALS:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PdfCompactSelectionToolbar(QWidget* window, PdfTextSelection* selection, QPoint anchor,
                               AddToNote addToNote);

    QToolButton* addButton();
    QFrame* addSeparator();
    // Shows the actions possible now; closes the bar when none is.
    void rebuild();
    void place();
    void restyle();
    void retranslate();
    void addToNote();

    QPointer<PdfTextSelection> m_selection;
    QPoint m_anchor;
    AddToNote m_addToNoteAction;
    QHBoxLayout* m_layout;
    QToolButton* m_addToNote;
    QFrame* m_firstSeparator;
    QToolButton* m_copy;
    QFrame* m_secondSeparator;
    QToolButton* m_selectAll;
    bool m_dismissed = false;
};
