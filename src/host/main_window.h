#pragma once

#include <QMainWindow>

// The single main window. It stays hidden until the library's window service shows it; closing
// it quits the application.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Puts the library's root widget into the window without changing its size or position.
    void setRoot(QWidget* root);
};
