#include "host/main_window.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Velmora"));
    setAttribute(Qt::WA_QuitOnClose, true);
}

void MainWindow::setRoot(QWidget* root) {
    const QRect frame = geometry();
    setCentralWidget(root);
    setGeometry(frame);
}
