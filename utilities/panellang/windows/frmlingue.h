// FrmLingue "Cresta 9 Languages": the main window of the panel language texts
// program. It shows table EvId of the working database row by row (first,
// previous, next, last); a row whose texts were changed is stored when the
// window moves to another row or Enter is pressed in a language box.
#pragma once

#include "common/platform/database.h"

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor::panellang {

class FrmLingue : public QWidget {
    Q_OBJECT
public:
    explicit FrmLingue(QWidget* parent = nullptr);

    // Opens a working database (the data control's database and caption);
    // false when it cannot be opened or holds no table EvId.
    bool ApriDatabase(const QString& percorso);
    Database& Db() { return m_db; }
    const QString& Percorso() const { return m_percorso; }

    // Moves over the rows, storing the row on show first.
    void Primo();
    void Precedente();
    void Successivo();
    void Ultimo();
    // Moves to the first row of a code; false (and no move) without one.
    bool VaiACodice(int codice);
    // Stores the texts of the row on show when they were changed.
    void SalvaRiga();
    // Reads the table again and shows the first row.
    void Ricarica();

    int CodiceMostrato() const;
    QLineEdit* Testo(int lingua) const { return m_testi.at(lingua - 1); }
    // The name of language 1..10 beside its box.
    QLabel* NomeLingua(int lingua) const { return m_nomi.at(lingua - 1); }

    std::function<void()> suona;

    // The top-bar commands.
    void SelezionaDatabase();
    void CaricaDaDatabase();
    void ApriStrumenti();
    void AggiungiCodice();
    void Trova();

    // The chooser of a database file: true when `azione` accepted a name.
    bool Scegli(const std::function<bool(const QString&)>& azione);

private:
    void Mostra();
    // Stores the row on show, runs a move on a non-empty record set, shows.
    void Muovi(const std::function<void(Recordset&)>& passo);

    Database m_db;
    Recordset m_righe;
    QString m_percorso;
    QLabel* m_codice;
    QLabel* m_controllo;
    std::array<QLineEdit*, 10> m_testi{};
    std::array<QLabel*, 10> m_nomi{};
};

} // namespace velkor::panellang
