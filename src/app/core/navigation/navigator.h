#pragma once

#include <QPointer>
#include <QStackedWidget>

// A stack of screens of which the top one is shown. The navigator owns its screens and deletes
// a screen when it is popped or replaced.
class Navigator : public QStackedWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);

    void push(QWidget* page);
    // Closes the top screen unless it is the only one.
    void pop();
    // Closes every screen above the first.
    void popToFirst();
    // Closes every screen and shows `page` alone.
    void replaceAll(QWidget* page);

    bool canPop() const { return count() > 1; }
    int depth() const { return count(); }
    QWidget* top() const { return currentWidget(); }
    QWidget* first() const { return widget(0); }

Q_SIGNALS:
    void topChanged(QWidget* top);

private:
    void discard(QWidget* page);
    void reveal();
};
