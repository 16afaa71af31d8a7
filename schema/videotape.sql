-- Video tape controllers on serial ports and their tapes (VideoTape.MDB,
-- application folder). The links configuration program writes the
-- controllers; the console writes the tapes and their automatic entries.

-- One row per controller, in the order of the controller table. Tipo 1: 25
-- tapes. The serial settings are texts ("9600", "N", "8", "1").
CREATE TABLE Tape (
    idTape INTEGER,
    Tipo INTEGER,
    Porta INTEGER,
    Baude TEXT(10),
    Parita TEXT(10),
    DataBit TEXT(10),
    StopBit TEXT(10)
);

-- One row per tape that was ever saved.
CREATE TABLE VideoTapes (
    idTape INTEGER,
    NumVideoTape INTEGER,
    Abilitato INTEGER,
    Descrizione TEXT(30),
    Comando TEXT(100),
    Comando2 TEXT(100),
    DisAuto INTEGER
);
CREATE INDEX IdxVideoTapes ON VideoTapes (idTape, NumVideoTape);

-- One row per automatic-activation entry of a tape.
CREATE TABLE VideoTape (
    idTape INTEGER,
    NumVideoTape INTEGER,
    TipoEvento INTEGER,
    CodPeriferica INTEGER,
    Settore INTEGER,
    NumSensore INTEGER
);
CREATE INDEX IdxVideoTape ON VideoTape (idTape, NumVideoTape);
CREATE INDEX IdxVideoTapePeriferica ON VideoTape (CodPeriferica);
