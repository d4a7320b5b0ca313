#pragma once

#include <QWidget>

// Dots for the introduction pages: 8 x 8, 8 apart; the current dot stretches to three times its
// width in the primary colour while the others are the primary colour at alpha 51. Follows the
// swipe position, so the dots move with the finger.
class PageIndicator : public QWidget {
    Q_OBJECT
public:
    explicit PageIndicator(int count, QWidget* parent = nullptr);

    void setPosition(double position);
    double position() const { return m_position; }
    QSize sizeHint() const override;
    // Width of dot `index` at the current position (tests and painting).
    double dotWidth(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count;
    double m_position = 0;
};
