// What the two archive search windows share: the database searched, the
// days, the hours and the peripheral, the buttons to search, to choose
// another database and to close, and the checks that enable the search
// button. The main window is disabled while one is open.
#pragma once

#include "console/events/ricerca_archivio.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace velkor {

class FinestraRicerca : public QWidget {
    Q_OBJECT
public:
    QGroupBox* FrmRicArchivio = nullptr;
    QCheckBox* DataTutte = nullptr;
    QLineEdit* Dal = nullptr;
    QLineEdit* Al = nullptr;
    QCheckBox* OraTutte = nullptr;
    QLineEdit* Dalle = nullptr;
    QLineEdit* Alle = nullptr;
    QGroupBox* FrmArchClienti = nullptr;
    QCheckBox* ClienteTutti = nullptr;
    QListWidget* LPeriferiche = nullptr; // item data: ServId * 10000 + CodPeriferica
    QPushButton* RicercaArchivio = nullptr;
    QPushButton* SelectArchivio = nullptr;
    QPushButton* ChiudiArchivio = nullptr;

    // The database searched from now on; false (logged "Invalid Database")
    // when it has no readable table, and the window keeps the one it had.
    virtual bool CambiaArchivio(const QString& nome) = 0;
    // The criteria as the controls show them.
    virtual CriteriRicerca Criteri() const;
    // Enables the search button when the criteria hold.
    void ControllaCriteri();
    // The operators that name the rows ("code surname name").
    QStringList Operatori() const { return m_operatori; }

protected:
    FinestraRicerca(const QString& nome, qint16 titolo);
    // Whether the criteria have the code and operator lists.
    virtual bool ConListe() const { return false; }
    // The search itself, run by the search button when the criteria hold.
    virtual void Cerca() = 0;
    // Lays out the common controls with the window's own in between.
    void Componi(QWidget* proprie);
    void AggiornaTitolo(qint16 testo, const QString& archivio);
    void closeEvent(QCloseEvent* evento) override;

    QStringList m_operatori;
    QVBoxLayout* m_colonna = nullptr;

private:
};

} // namespace velkor
