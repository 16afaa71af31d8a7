// FrmSaveImg: saves the selected camera's current picture as a JPEG file
// under the typed name (default "File.jpg"), scaled to the dialog's picture.
// It keeps itself in front.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor::vrx {

class FrmSaveImg : public QWidget {
    Q_OBJECT
public:
    // `salva` writes the picture at that size to the file (the component's
    // JPEG writer, which logs a failure).
    FrmSaveImg(const QImage& immagine, std::function<void(const QImage&, QSize, const QString&)> salva,
               QWidget* parent = nullptr);

    QLineEdit* Nomefile() const { return m_nome; }
    QPushButton* Salva() const { return m_salva; }
    QPushButton* Annulla() const { return m_annulla; }
    QSize AreaImmagine() const;

private:
    QImage m_immagine;
    std::function<void(const QImage&, QSize, const QString&)> m_salvaFile;
    QLabel* m_vista;
    QLineEdit* m_nome;
    QPushButton* m_salva;
    QPushButton* m_annulla;
};

} // namespace velkor::vrx
