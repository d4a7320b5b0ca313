#pragma once

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QPushButton;

// Turns a button's icon into a small spinning progress ring while work runs, and gives the icon
// back afterwards. The button keeps its label and size. UI thread.
class ButtonSpinner : public QObject {
    Q_OBJECT
public:
    explicit ButtonSpinner(QPushButton* button);

    // `color` is the ring's colour; the button's own icon returns on stop().
    void start(const QColor& color);
    void stop();
    bool isSpinning() const { return m_timer.isActive(); }

private:
    void paintFrame();

    QPointer<QPushButton> m_button;
    QIcon m_icon;
    QColor m_color;
    QTimer m_timer;
    int m_angle = 0;
};
