-- Activation elements of the type-11 peripherals (Attuazioni.MDB). A group
-- exists only through its elements.

-- One row per defined element: its number, the position of its group in the
-- peripheral's list (from 1) and the group's code.
CREATE TABLE Reles (
    CodPeriferica INTEGER,
    NumRele INTEGER,
    IdxAttuazione INTEGER,
    IdAttuazione INTEGER,
    abilitato INTEGER,
    DisAuto INTEGER,
    Descrizione TEXT
);
CREATE INDEX IdxReles ON Reles (CodPeriferica, IdxAttuazione, NumRele);

-- One row per automatic-activation entry of an element.
CREATE TABLE Rele (
    CodPerifRele INTEGER,
    NumRele INTEGER,
    IdxAttuazione INTEGER,
    TipoEvento INTEGER,
    CodPeriferica INTEGER,
    Settore INTEGER,
    NumSensore INTEGER
);
CREATE INDEX IdxRele ON Rele (CodPerifRele);

-- One row per placement of an element on a per-device map picture.
CREATE TABLE Mappa (
    CodPeriferica INTEGER,
    IdxAttuazione INTEGER,
    NumRele INTEGER,
    nomefile TEXT,
    "left" REAL,
    top REAL
);
CREATE INDEX IdxMappa ON Mappa (CodPeriferica);
