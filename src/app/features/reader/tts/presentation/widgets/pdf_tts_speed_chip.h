#pragma once

#include <QToolButton>

#include <array>

class QMenu;

// The reading-speed chip of the player bar: the current rate with a drop-down arrow; it opens
// a menu of the rates, the current one marked. Emits the rate chosen.
class PdfTtsSpeedChip : public QToolButton {
    Q_OBJECT
public:
    static constexpr std::array<double, 6> kRates = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};

    explicit PdfTtsSpeedChip(QWidget* parent = nullptr);

    void setRate(double rate);
    double rate() const { return m_rate; }
    // Texts and icons again (language or theme change).
    void render();
    // The menu as it opens (built on each opening, so tests can read it).
    QMenu* menu() const { return m_menu; }
    void rebuildMenu();

    // "1.0x", "0.75x": the rate as a decimal with at least one digit after the point.
    static QString rateLabel(double rate);

Q_SIGNALS:
    void rateChosen(double rate);

private:
    void openMenu();

    QMenu* m_menu = nullptr;
    double m_rate = 1.0;
};
