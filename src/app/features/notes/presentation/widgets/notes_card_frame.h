#pragma once

#include <QFrame>

// A card of the notes lists: radius 16 in the card colour, outlined, tinted on hover and ringed
// in the primary colour while it has the keyboard focus. A click or Enter opens it; Delete asks
// to delete it. The subclasses lay out the content.
class NotesCardFrame : public QFrame {
    Q_OBJECT
public:
    explicit NotesCardFrame(QWidget* parent = nullptr);

Q_SIGNALS:
    void openRequested();
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_hovered = false;
    bool m_pressed = false;
};
