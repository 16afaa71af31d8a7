-- Transmission devices of the type-11 peripherals (TrasmDevice.MDB): the
-- layout of the panel relays without the polarity.

-- One row per device 1..99.
CREATE TABLE Reles (
    CodPeriferica INTEGER,
    NumRele INTEGER,
    abilitato INTEGER,
    DisAuto INTEGER,
    Descrizione TEXT
);
CREATE INDEX IdxReles ON Reles (CodPeriferica, NumRele);

-- One row per automatic-activation entry of a device.
CREATE TABLE Rele (
    CodPerifRele INTEGER,
    NumRele INTEGER,
    TipoEvento INTEGER,
    CodPeriferica INTEGER,
    Settore INTEGER,
    NumSensore INTEGER
);
CREATE INDEX IdxRele ON Rele (CodPerifRele);

-- One row per placement of a device on a per-device map picture.
CREATE TABLE Mappa (
    CodPeriferica INTEGER,
    NumRele INTEGER,
    nomefile TEXT,
    "left" REAL,
    top REAL
);
CREATE INDEX IdxMappa ON Mappa (CodPeriferica);
