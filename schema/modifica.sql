-- Modification stamps of the peripherals of every server (Modifica.mdb).

-- One row per peripheral: the stamp "hh:mm:ss" + "ddmmyyyy" of its last change.
CREATE TABLE Periferiche (
    ServId INTEGER,
    codPeriferica INTEGER,
    UltimaModifica TEXT(50)
);
CREATE INDEX IdxModifica ON Periferiche (ServId, codPeriferica);
