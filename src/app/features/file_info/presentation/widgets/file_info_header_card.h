#pragma once

#include <QFrame>

#include "features/file_info/domain/entities/file_info_entity.h"

class QLabel;

// The top card of the file-information page: the type icon in a tinted circle, the name, and
// chips with the extension and the size. Follows theme changes by itself.
class FileInfoHeaderCard : public QFrame {
    Q_OBJECT
public:
    explicit FileInfoHeaderCard(const FileInfoEntity& info, QWidget* parent = nullptr);

private:
    void restyle();

    QList<QLabel*> m_chips;
};
