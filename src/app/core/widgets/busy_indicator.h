#pragma once

#include <QTimer>
#include <QWidget>

// An indeterminate circular progress indicator in the primary colour.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr, int diameter = 36);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
    int m_diameter;
    int m_angle = 0;
};
