-- The operator's choice of icon pictures (cfgico.mdb, data folder). One row per
-- kind and index: kind 1 unit states 0..13, 2 sensor types 0..20, 3 general
-- states 0..13, 6 relays 0..1. A row without a picture holds three blanks.
CREATE TABLE icone (
    tipo INTEGER,
    idIcone INTEGER,
    FileIcone TEXT(255),
    Descrizione TEXT(50)
);
CREATE INDEX IdxIcone ON icone (tipo, idIcone);
