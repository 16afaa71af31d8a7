-- The site maps of the workstation (Mappe.MDB, data folder) and the items
-- placed on them.

-- One row per map. Yes/No columns hold -1/0. MainMappa marks an overview map
-- (a map of level 0 is one whatever it says). NomeFile is a bare file name
-- under map/ of the data folder: a picture when Bmp is set, else an SVG
-- drawing whose top-level group Layout is shown ("Model": the whole drawing).
CREATE TABLE Mappe (
    IdMappa INTEGER,
    Abilitato INTEGER,
    Descrizione TEXT(50),
    Livello INTEGER,
    MainMappa INTEGER,
    NomeFile TEXT(255),
    Layout TEXT(50),
    Bmp INTEGER
);
CREATE INDEX IdxMappe ON Mappe (IdMappa);

-- One row per item: its type 1..12, the top-left corner of its icon in twips
-- on the map picture, and its target as fixed-position digits (peripheral
-- code "000", sector "00", zone key "0000000"; linked map "000"; recorder id
-- "000" and camera "00").
CREATE TABLE Item (
    idMappa INTEGER,
    TipoItem INTEGER,
    "Left" REAL,
    "Top" REAL,
    Dati TEXT(12)
);
CREATE INDEX IdxItem ON Item (idMappa);
