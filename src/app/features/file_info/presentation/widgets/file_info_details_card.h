#pragma once

#include <QFrame>

#include "core/theme/material_icon.h"
#include "features/file_info/domain/entities/file_info_entity.h"

class FileInfoDetailRow;

// The details card of the file-information page: one row per fact, thin dividers between them;
// the location row has a copy button.
class FileInfoDetailsCard : public QFrame {
    Q_OBJECT
public:
    explicit FileInfoDetailsCard(const FileInfoEntity& info, QWidget* parent = nullptr);

    // The size as shown: "1.5 KB (1,536 bytes)".
    static QString sizeText(qint64 size);
    // ".PDF", or "Not available" without an extension.
    static QString extensionText(const QString& extension);

Q_SIGNALS:
    void copyPathRequested();

private:
    FileInfoDetailRow* addRow(const char* key, MaterialIcon icon, const QString& label,
                              const QString& value);
};
