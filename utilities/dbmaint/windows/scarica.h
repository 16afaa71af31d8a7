// Scarica: the main window of the database maintenance program. It keeps the
// selected database, enables the commands by the selection and the date
// range, and runs every command through ManutenzioneDb, showing its message.
#pragma once

#include "utilities/dbmaint/manutenzione_db.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace velkor::dbmaint {

class Scarica : public QWidget {
    Q_OBJECT
public:
    explicit Scarica(const QString& cartella, QWidget* parent = nullptr);

    ManutenzioneDb& Db() { return m_db; }
    // Puts a selected database on show (as the chooser's success does).
    void MostraSelezione(const QString& percorso);
    // Recomputes the enabling of the commands; an invalid range beeps.
    void AggiornaComandi();
    Intervallo IntervalloScelto() const;

    QPushButton* compatta() const { return m_compatta; }
    QPushButton* copia() const { return m_copia; }
    QPushButton* copiaEventi() const { return m_copiaEventi; }
    QPushButton* cancella() const { return m_cancella; }
    QCheckBox* tutte() const { return m_tutte; }
    QDateEdit* dal() const { return m_dal; }
    QDateEdit* al() const { return m_al; }
    QLabel* sorgente() const { return m_sorgente; }

    std::function<void()> suona;
    // Shows a message (tests replace it).
    std::function<void(const Messaggio&)> mostra;

private:
    void SelezionaDatabase();
    void CopiaDatabase();
    void CopiaEventi();
    void CancellaEventi();
    void CompattaSelezionato();
    void CompattaQualsiasi();
    void Ripara();
    // The destination dialog of the command `comando` (its title).
    bool ChiediDestinazione(const QString& comando, QString& nome);

    QString m_cartella;
    ManutenzioneDb m_db;
    QLabel* m_sorgente;
    QPushButton* m_compatta;
    QPushButton* m_copia;
    QPushButton* m_copiaEventi;
    QPushButton* m_cancella;
    QCheckBox* m_tutte;
    QDateEdit* m_dal;
    QDateEdit* m_al;
};

} // namespace velkor::dbmaint
