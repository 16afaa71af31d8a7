// A configuration folder for the printer component: cfg.MDB made from its
// schema, a first config row with the destinations' printer codes, and a
// component whose system printers are text or PDF files of the folder.
#pragma once

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/tabella_config.h"
#include "printer/stampa/stampa.h"
#include "tests/support/cartella_prova.h"

#include <QFile>

namespace velkor::prova {

class StampaProva : public CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        CreaDatabaseDaSchema(m_dir.path(), kFileCfg);
        // Printer 0 and 1 are text files, printer 2 a PDF.
        m_stampanti = {Percorso("stampante0.txt"), Percorso("stampante1.txt"), Percorso("stampante2.pdf")};
    }
    void TearDown() override
    {
        m_stampa.reset();
        CartellaProva::TearDown();
    }

    // Stores the four codes in the first row and starts a component on them.
    Stampa& Avvia(std::array<qint16, 4> codici)
    {
        Database db = Database::Apri(m_dir.path(), kFileCfg);
        db.Execute(QStringLiteral("DELETE FROM config"));
        db.Execute(QStringLiteral("INSERT INTO config (Stampa1, Stampa2, Stampa3, Stampa4) VALUES (?, ?, ?, ?)"),
                   {codici[0], codici[1], codici[2], codici[3]});
        db.Chiudi();
        return Riavvia();
    }
    Stampa& Riavvia()
    {
        m_stampa = std::make_unique<Stampa>();
        m_stampa->SetStampantiSistema(m_stampanti);
        m_stampa->Init(m_dir.path() + QLatin1Char('/'));
        return *m_stampa;
    }
    QString Contenuto(const QString& nome) const
    {
        QFile file(Percorso(nome));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Empty files for the ports: "LPT1=" and "LPT2=" lines of porte.ini.
    void PorteSuFile()
    {
        ScriviFile("lpt1.txt", {});
        ScriviFile("lpt2.txt", {});
        ScriviFile("porte.ini", QStringLiteral("1=/dev/ttyUSB0\nLPT1=%1\nlpt2 = %2\n")
                                    .arg(Percorso("lpt1.txt"), Percorso("lpt2.txt")).toUtf8());
    }

    QStringList m_stampanti;
    std::unique_ptr<Stampa> m_stampa;
};

} // namespace velkor::prova
