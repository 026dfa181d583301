# The ctest label of every test, by the GoogleTest suite it is in or by its
# own name. Three labels:
#
#   unit     a module's tests on small inputs (chart/, layout/ stages, the
#            readers, the key decoder, the exporters...): `make check` runs
#            them
#   program  the whole program headless with scripted keys, the command
#            line or another program run as a process (dot, the browser,
#            bash, the installed program), the tutorial walk
#   long     property, differential and corpus runs, and anything that
#            takes seconds because it is a real run
#
# A suite named in neither list is `unit`: a new suite of the editor's
# keys, of a process or of a long run is to be listed here, else it slows
# `make check` down, where it shows. A name that no test has any more stops
# the build (cmake/write_test_lanes.cmake), so the lists stay true.
#
# An entry is a suite without its instantiation prefix ("TutorialWalk" for
# Pages/TutorialWalk) or one test of a suite ("Suite.Test", its parameters
# left out): such a test has a ctest test of its own, apart from its suite.
#
# The unit tests of each folder are one ctest test ("unit/chart", one
# process: a start of the sanitized test program takes a tenth of a second,
# more than most suites); a program or long suite is one ("Suite.*", one
# process, so that what its tests build once, such as OrgChartGenerator's
# charts, is built once); a suite of one test, each test named here on its
# own and each shard of a suite instantiated as Shards (which ctest runs
# side by side) is one of its own. One test alone runs with
# build-test/marvelux_tests --gtest_filter=Suite.Test.

set(MARVELUX_PROGRAM_TESTS
  # cli/
  CommandLine
  CommandLineOutputs
  ExportSet
  OrgCommand
  OrgSplitCommand
  TidySplit
  # data/
  SampleCharts
  ShippedHelpProgramTest
  TutorialWalk
  # files/
  ChartValueTest
  DamagedChartTest
  FileSafetyTest
  ImportPictureCommandTest
  ImportTest
  TreeFormats.DotReadsTheSameTree
  # install/
  BashCompletion
  # layout/
  TreeLayoutBesideDot
  # platform/
  ClipboardOnPty
  PresentOnPty
  PresentOnPtyUtf8
  TerminalStartColours
  # print/
  HtmlPageInABrowser
  PrintToDiskTest
  PrinterErrorsTest
  # shell/
  AfreshCommand
  CommandTableProgram
  DiskCommandTest
  DrawingKeysTest
  FindKeysTest
  BoxFitKeys
  JoinedMoveKeys
  MainLoopTest
  MakePretty
  MoveKeysTest
  PartialChartTest
  PrintCommandTest
  RectangleKeysTest
  RescueTest
  ShippedFiles
  TypeAheadTest
  UndoTest
  WorkAreaTest
  # tools/
  SetupDeps
  # ui/
  LargeScreenTest
  MenuKeysTest
  MouseTest
  PageKeys
  SettingsDialog
  ShippedHelp
  Viewers
)

set(MARVELUX_LONG_TESTS
  # The property and differential runs (make property, make differential).
  AfreshProperty
  BoxTableDifferential
  JoinedMoveProperty
  MakePrettyProperty
  ShapeModel
  TreeLayoutProperty
  # The corpus runs.
  FuzzCorpusTest
  HelpCorpus
  KeyDecoderCorpus
  OrgCorpus
  PasteScannerCorpus
  # Runs over many generated charts, orgs, forests or inputs.
  OrgChartGenerator
  LayoutCycles.GeneratedChartsKeepEveryBoxAndSettle
  TreeLayout.ReportsWhereEveryBoxWent
  OrgInput.EveryKindKeepsTheOutlinesLimit
  OrgSplit.ABigOrgComesBackWholeFromItsParts
  OrgSplitCommand.ABigOrgIsWrittenAsAFolderOfChartsThatReadBackAsIt
  KeyDecoderUnaskedTime.AReportTooLongForTheBufferIsOneRefusedKeyWhereverOneReadCutsIt
  OutputFile.EveryTargetEndsOldOrNewWholeWithItsLinksOwnerAndModeKept
  # Real runs of the program.
  ClipboardProgramOnPty
  ExportSet.ASplitOrgIsOneDocumentAndItsListIsTheWholeOrg
  RandomKeys
  UndoTest.RandomCommandsUndoneAllAndRedoneAll
  CommandLineOutputs.AKilledRunLeavesTheOldOutputOrTheNewWholeAndTheNextRunNoTemporary
  InstalledProgram
)
