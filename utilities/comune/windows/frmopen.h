// frmOpen: the file chooser of the utilities. A frame with the caption of the
// command, a name box, the files of the folder that match the pattern ("*.mdb"
// unless the program gives another) and the folder list. Each program gives it its name check and the action of its
// button; a click on a file puts the folder, "/" and the file name into the
// name box. Linux has no drive list, so the drive errors of the old chooser
// (68, 71, 5) cannot occur here.
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QListWidget;
class QGroupBox;

namespace velkor::utilita {

class FrmOpen : public QDialog {
    Q_OBJECT
public:
    // What the name check answers for a typed name.
    enum class Verdetto { Accettato, RifiutatoChiude, RifiutatoResta };
    struct Esame {
        Verdetto verdetto = Verdetto::Accettato;
        bool beep = false;
    };
    using Controllo = std::function<Esame(const QString& nome)>;
    // The action on an accepted name: true closes the chooser with the name
    // chosen, false leaves it open (the action has shown why).
    using Azione = std::function<bool(const QString& nome)>;

    FrmOpen(const QString& cornice, const QString& pulsante, const QString& cartella, Controllo controllo,
            Azione azione, QWidget* parent = nullptr, const QString& filtro = QStringLiteral("*.mdb"));

    QString Scelto() const { return m_scelto; }
    QLineEdit* NomeFile() const { return m_nome; }
    // Runs "&Select" as a click would.
    void Seleziona();
    // Selects the entry of the file list that equals `nome` exactly, if any.
    void CercaFile(const QString& nome);
    QListWidget* ListaFile() const { return m_file; }
    // Sounds a beep; tests replace it to count.
    std::function<void()> suona;

private:
    void MostraCartella(const QString& cartella);

    QGroupBox* m_cornice;
    QLineEdit* m_nome;
    QListWidget* m_file;
    QListWidget* m_cartelle;
    QString m_cartella;
    QString m_filtro;
    Controllo m_controllo;
    Azione m_azione;
    QString m_scelto;
};

} // namespace velkor::utilita
