#pragma once

#include <QEvent>
#include <QWidget>

// Base of every screen the router shows. A screen renders its texts in retranslate(), which runs
// once when the screen is first shown and again whenever the interface language changes.
class RoutePage : public QWidget {
    Q_OBJECT
public:
    explicit RoutePage(QWidget* parent = nullptr);

    // The back action reached this screen first. Return true when the screen used it (for
    // example to close its search); false lets the navigator close the screen.
    virtual bool handleBack() { return false; }
    // The screen is on top again after the one above it closed.
    virtual void onRevealed() {}

protected:
    virtual void retranslate() {}
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_translated = false;
};
