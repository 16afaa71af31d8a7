-- Links database of a workstation (Links.mdb): its links, the slots behind
-- each link and its own role, written by the links configuration program and
-- read by the console at start-up; the console writes the panel bindings
-- (Controls) and the terminals' panel lists (Terminals).
-- Yes/no columns hold -1 (yes) or 0 (no). Master keys are stored scrambled:
-- 8 characters and a final character of code 0.

-- One row per link, in the order of the link table.
CREATE TABLE Config (
    Tipo TEXT(3),
    Descrizione TEXT(50),
    IDSeriale INTEGER,
    Porta INTEGER,
    Baude TEXT(10),
    Parita TEXT(10),
    DataBit TEXT(10),
    StopBit TEXT(10),
    MA0 INTEGER,
    MA1 INTEGER,
    MA2 INTEGER,
    MA3 INTEGER,
    Remoto BOOLEAN NOT NULL DEFAULT 0,
    TimeOut INTEGER,
    livello INTEGER,
    conferma BOOLEAN NOT NULL DEFAULT 0,
    MK TEXT(9)
);

-- The workstation: only the first row is used.
CREATE TABLE CfgWKS (
    Descrizione TEXT(50),
    DBPath TEXT(255),
    IdWKS INTEGER,
    TipoWKS INTEGER,
    livello INTEGER,
    conferma BOOLEAN NOT NULL DEFAULT 0,
    MK TEXT(9)
);

-- One row per slot of every link; IDseriale names the owning link.
CREATE TABLE Schedini (
    Descrizione TEXT(50),
    IDseriale INTEGER,
    IDscheda INTEGER,
    IndPAD TEXT(10),
    SA0 INTEGER,
    SA1 INTEGER,
    SA2 INTEGER,
    SA3 INTEGER,
    Remoto BOOLEAN NOT NULL DEFAULT 0,
    FiltroEventi TEXT(255),
    TimeOut INTEGER,
    livello INTEGER,
    conferma BOOLEAN NOT NULL DEFAULT 0,
    MK TEXT(9)
);

-- The slot that carries each bound peripheral (idseriale and idscheda 0:
-- not bound).
CREATE TABLE Controls (
    ServId INTEGER,
    codperiferica INTEGER,
    idseriale INTEGER,
    idscheda INTEGER
);

-- The panels each terminal of this server receives; idscheda is the
-- terminal's station code.
CREATE TABLE Terminals (
    ServId INTEGER,
    codperiferica INTEGER,
    idscheda INTEGER
);
