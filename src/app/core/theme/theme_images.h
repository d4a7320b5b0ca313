#pragma once

#include <QColor>
#include <QString>

#include "core/theme/material_icon.h"

// Icons as image files, for the places a style sheet needs a url (the combo box arrow). Files are
// written once per process into a folder of the temporary directory, with an @2x twin that Qt
// picks on high-density screens.
class ThemeImages {
public:
    // The path of a PNG of `icon` in `color` at `pixelSize`, or an empty text if it cannot be
    // written.
    static QString glyphFile(MaterialIcon icon, const QColor& color, int pixelSize);
};
