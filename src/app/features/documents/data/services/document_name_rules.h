#pragma once

#include <QString>

// The rules a new file name passes before a rename or a copy.
class DocumentNameRules {
public:
    // The name trimmed of white space at both ends. Throws DocumentException "EMPTY_NAME" when
    // nothing is left, "INVALID_CHARS" when it holds one of \ / : * ? " < > | or NUL.
    static QString checkedName(const QString& newName);
    // Whether `name` holds a character a file name may not hold here.
    static bool hasForbiddenCharacter(const QString& name);
    // `name` + "." + `extension`, unless `extension` is empty or the name already ends with it
    // (in any letter case, as typed): "Report.PDF" stays, "report" becomes "report.pdf".
    static QString withExtension(const QString& name, const QString& extension);
};
