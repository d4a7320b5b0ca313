#pragma once

#include <QObject>

// Announces that AppTheme applied a theme, so custom-painted widgets take the new colours.
class ThemeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};
