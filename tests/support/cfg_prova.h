// An application folder for console tests on the configuration database:
// gPathApp points at it and cfg.MDB is made there from its schema.
#pragma once

#include "common/platform/schema.h"
#include "common/tabella_config.h"
#include "console/base/routine_comuni.h"
#include "tests/support/cartella_prova.h"

namespace velkor::prova {

class CfgProva : public CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        gPathApp = m_dir.path() + QLatin1Char('/');
        CreaDatabaseDaSchema(m_dir.path(), kFileCfg);
    }
    void TearDown() override
    {
        ResetRoutineComuni();
        CartellaProva::TearDown();
    }
};

} // namespace velkor::prova
