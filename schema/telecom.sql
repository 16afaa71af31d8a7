-- Remote-control outputs of the peripherals (Telecom.MDB). Rows carry the
-- peripheral code only: one data folder holds one set per code.

-- One row per remote-control output 1..5.
CREATE TABLE Telecoms (
    CodPeriferica INTEGER,
    NumTelecom INTEGER,
    abilitato INTEGER,
    DisAuto INTEGER,
    Descrizione TEXT
);
CREATE INDEX IdxTelecoms ON Telecoms (CodPeriferica, NumTelecom);

-- One row per automatic-activation entry of an output: the owner peripheral
-- and output, then the event, peripheral, sector and sensor that trigger it.
CREATE TABLE Telecom (
    CodPerifTelecomando INTEGER,
    NumTelecom INTEGER,
    TipoEvento INTEGER,
    CodPeriferica INTEGER,
    Settore INTEGER,
    NumSensore INTEGER
);
CREATE INDEX IdxTelecom ON Telecom (CodPerifTelecomando);
