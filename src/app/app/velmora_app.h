#pragma once

#include <QWidget>

// Root of the user interface, handed to the main window at the end of start-up.
class VelmoraApp : public QWidget {
    Q_OBJECT
public:
    explicit VelmoraApp(QWidget* parent = nullptr);
};
