-- Panel relays of the peripherals (Rele.MDB). Rows carry the peripheral code
-- only: one data folder holds one set per code.

-- One row per panel relay 1..256.
CREATE TABLE Reles (
    CodPeriferica INTEGER,
    NumRele INTEGER,
    abilitato INTEGER,
    DisAuto INTEGER,
    Polarita BIT,
    Descrizione TEXT
);
CREATE INDEX IdxReles ON Reles (CodPeriferica, NumRele);

-- One row per automatic-activation entry of a relay.
CREATE TABLE Rele (
    CodPerifRele INTEGER,
    NumRele INTEGER,
    TipoEvento INTEGER,
    CodPeriferica INTEGER,
    Settore INTEGER,
    NumSensore INTEGER
);
CREATE INDEX IdxRele ON Rele (CodPerifRele);

-- One row per placement of a relay on a per-device map picture.
CREATE TABLE Mappa (
    CodPeriferica INTEGER,
    NumRele INTEGER,
    nomefile TEXT,
    "left" REAL,
    top REAL
);
CREATE INDEX IdxMappa ON Mappa (CodPeriferica);
