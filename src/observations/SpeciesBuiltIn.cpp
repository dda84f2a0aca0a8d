// The built-in species list. Beyond the scientific names and their order, the taxonomy and local names are the
// program's own placeholder, chosen from the group tables and the group menu: not a reference classification.
#include "observations/SpeciesCatalogue.h"

namespace observations {

namespace {

// One row of the compile-time species table. Rows are written with positional braces, so the order
// of these fields is the meaning of each column: swapping two of them would still compile, since
// all are the same pointer type, and would silently exchange the ranks in every row. The pointers
// refer to string literals, which live as long as the program, so nothing here is owned or freed.
// There is no genus column; BuiltInSpecies derives it from Species while turning rows into
// SpeciesTaxonomy records.
struct Entry {
    // Filled through the constants V or A in each row, so the kingdom text is spelled in one place
    // and a typing slip in a row fails to compile instead of creating a third kingdom.
    const char* Kingdom;
    // Present in every row. The same word can appear at another rank: "Tentaculata" is the phylum
    // of Crania anomala but the class of Cestus veneris. A comparison therefore has to look at the
    // rank as well as the text.
    const char* Phylum;
    // The one rank that may be an empty string, as for the Cnidaria and Porifera rows. Empty means
    // that the row gives no subphylum; the column must still be written as "" because leaving it
    // out would shift the class and all later texts one field to the left. A phylum does not fix
    // it: Mollusca rows carry "Conchifera", except Chiton corallinus, which carries "Aculifera".
    const char* Subphylum;
    // Can hold two words, as in "Anthozoa hexacorallia" and "Anthozoa octocorallia". These are
    // distinct values, so code that groups by class has to compare the whole text; cutting at the
    // first space, as is done for the genus, would merge the two groups.
    const char* Class;
    // May repeat the text of the rank above it: Nymphon gracile has "Pantopoda" both as class and
    // as order. The repetition is data, not a shifted column.
    const char* Order;
    // Shared by rows of different genera, for example "Sparidae" for Boops salpa, Dentex dentex
    // and Sparus auratus, so it groups species and cannot identify one.
    const char* Family;
    // The full scientific name, genus first, with single spaces between words. It is the only text
    // that differs in every row, and the rows are sorted by it. It must not start with a space,
    // because GenusOf would then find the space at position 0 and return an empty genus. It need
    // not have exactly two words: "Trimusculus" has one and "Cystoseira spinosa compressa" has
    // three.
    const char* Species;
    // Local names followed by their country in round brackets, as in "Polpo(ITALIA)". Several
    // names for one country are joined by hyphens ahead of the bracket, as in
    // "Astice-Lupicante-Longobardo(ITALIA)". The text is passed on whole and is not split here, so
    // a new row has to keep this form to stay consistent with the others.
    const char* LocalNames;
};

// Shorthand for the first column of plant, alga and lichen rows. It is a constexpr pointer, so it
// can be used inside the constexpr table below, and it is private to this source file.
constexpr const char* V = "Vegetalis";
// Counterpart for the animal rows. Changing the text here changes the kingdom of every row that
// uses it, so any code or stored data that compares kingdom texts would have to agree with the new
// spelling. The table below is sized by BuiltInSpeciesCount, which has to change together with its
// rows: one row too many does not compile, while one too few leaves a last row of null pointers,
// and GenusOf cannot build a string from a null Species.
constexpr const char* A = "Animalis";

// clang-format off
constexpr Entry kEntries[BuiltInSpeciesCount] = {
    {V, "Phycophyta", "", "Chlorophyceae", "Dasycladales", "Dasycladaceae", "Acetabularia acetabulum", "Acetabularia(ITALIA)"},
    {A, "Cnidaria", "", "Anthozoa hexacorallia", "Actiniaria", "Actiniideae", "Actinia equina", "Pomodoro di mare(ITALIA)"},
    {A, "Cnidaria", "", "Hydrozoa", "Leptomedusae", "Plumulariidae", "Aglaophenia pluma", "Piuma di mare(ITALIA)"},
    {A, "Cnidaria", "", "Anthozoa octocorallia", "Alcyonacea", "Alcyoniidae", "Alcyonium palmatum", "Mano di morto(ITALIA)"},
    {A, "Cnidaria", "", "Anthozoa hexacorallia", "Actiniaria", "Actiniideae", "Anemonia sulcata", "Attinia-Anemone di mare(ITALIA)"},
    {A, "Echinodermata", "Pelmantozoa", "Crinoidea", "Comatulida", "Antedonidae", "Antedon mediterranea", "Comatula(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Serranidae", "Anthias anthias", "Castagnola rossa(ITALIA)"},
    {A, "Cnidaria", "", "Anthozoa hexacorallia", "Antipatharia", "Antipathidae", "Antipathes subpinnata", "Corallo nero(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Anaspidea", "Aplysiidae", "Aplysia depilans", "Lepre di mare(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Apogonidae", "Apogon imberbis", "Re di triglie(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Caenogastropoda", "Aporrhaidae", "Aporrhais pes pelecani", "Piede di pellicano(ITALIA)"},
    {A, "Echinodermata", "Eleutherozoa", "Echinoidea", "Arbacioida", "Arbaciidae", "Arbacia lixula", "Riccio nero(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Clupeiformes", "Argentinidae", "Argentina sphyraena", "Argentina(ITALIA)"},
    {V, "Phycophyta", "", "Diatomeae", "Centrales", "Asterolampraceae", "Asterolampra marylandica", "Diatomea stellata(ITALIA)"},
    {A, "Porifera", "", "Demospongiae", "Axinellida", "Axinellidae", "Axinella polypoides", "Spugna arborescente(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Tetrodontiformes", "Balistidae", "Balistes carolinensis", "Pesce balestra(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Notaspidea", "Pleurobranchidae", "Berthella ocellata", "Bertella ocellata(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Blenniidae", "Blennius rouxi", "Bavosa bianca(ITALIA)"},
    {A, "Echiurida", "", "Echiuroidea", "Echiuroinea", "Bonelliidae", "Bonellia viridis", "Bonellia(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Sparidae", "Boops salpa", "Salpa(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Sparidae", "Box boops", "Boga(ITALIA)"},
    {V, "Lichenes", "", "Ascolichenes", "Lecanorales", "Teloschistaceae", "Caloplaca aurantia", "Lichene arancio(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Reptilia", "Testudines", "Cheloniidae", "Caretta caretta", "Tartaruga marina comune(ITALIA)"},
    {A, "Cnidaria", "", "Cubozoa", "Carybdeida", "Carybdeidae", "Carybdea marsupialis", "Cubomedusa(ITALIA)"},
    {V, "Phycophyta", "", "Chlorophyceae", "Caulerpales", "Caulerpaceae", "Caulerpa prolifera", "Caulerpa(ITALIA)"},
    {A, "Cnidaria", "", "Anthozoa hexacorallia", "Ceriantharia", "Cerianthidae", "Cerianthus membranaceus", "Cerianto(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Serranidae", "Cerna gigas", "Cernia bruna(ITALIA)"},
    {A, "Ctenophora", "", "Tentaculata", "Cestida", "Cestidae", "Cestus veneris", "Cinto di Venere(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Caenogastropoda", "Ranellidae", "Charonia tritonis", "Tritone(ITALIA)"},
    {A, "Mollusca", "Aculifera", "Placophora", "Neoloricata", "Chitonidae", "Chiton corallinus", "Chitone(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Pomacentridae", "Chromis chromis", "Castagnola(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Nudibranchia", "Chromodorididae", "Chromodoris luteorosa", "Doride rosa e gialla(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Caenogastropoda", "Pyramidellidae", "Chrysallida interstincta", "Piramidella(ITALIA)"},
    {A, "Cnidaria", "", "Anthozoa hexacorallia", "Madreporaria", "Faviidae", "Cladocora cespitosa", "Madrepora a cuscino(ITALIA)"},
    {A, "Porifera", "", "Calcispongiae", "Clathrinida", "Clathrinidae", "Clathrina clathrus", "Spugna gialla calcarea(ITALIA)"},
    {V, "Phycophyta", "", "Chlorophyceae", "Codiales", "Codiaceae", "Codium bursa", "Borsa di mare(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Anguilliformes", "Congridae", "Conger conger", "Grongo(ITALIA)"},
    {A, "Cnidaria", "", "Anthozoa octocorallia", "Gorgonacea", "Coralliidae", "Corallium rubrum", "Corallo rosso(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Labridae", "Coris julis", "Donzella(ITALIA)"},
    {A, "Cnidaria", "", "Anthozoa octocorallia", "Stolonifera", "Cornulariidae", "Cornularia cornucopiae", "Cornularia(ITALIA)"},
    {A, "Porifera", "", "Demospongiae", "Poecilosclerida", "Crambeidae", "Crambe crambe", "Spugna rossa incrostante(ITALIA)"},
    {A, "Tentaculata", "", "Brachiopoda", "Craniida", "Craniidae", "Crania anomala", "Crania(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Nudibranchia", "Facelinidae", "Cratena peregrina", "Cratena(ITALIA)"},
    {V, "Spermatophyta", "Angiospermae", "Monocotyledonae", "Helobiae", "Cymodoceaceae", "Cymodocea nodosa", "Cimodocea(ITALIA)"},
    {V, "Phycophyta", "", "Phaeophyceae", "Fucales", "Cystoseiraceae", "Cystoseira spinosa compressa", "Cistoseira spinosa(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Chondroichthyes", "Rajiformes", "Dasyatidae", "Dasyatis pastinaca", "Pastinaca(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Mammalia", "Cetacea", "Delphinidae", "Delphinus delphis", "Delfino comune(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Sparidae", "Dentex dentex", "Dentice(ITALIA)"},
    {V, "Phycophyta", "", "Chrysophyceae", "Silicoflagellales", "Dictyochaceae", "Dictyocha fibula", "Silicoflagellata(ITALIA)"},
    {V, "Phycophyta", "", "Phaeophyceae", "Dictyotales", "Dictyotaceae", "Dictyota dichotoma", "Dictiota(ITALIA)"},
    {V, "Phycophyta", "", "Pyrrhophyceae", "Dinophysiales", "Dinophysiaceae", "Dinophysis caudata", "Dinoflagellata(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Sparidae", "Diplodus sargus", "Sarago maggiore(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Sparidae", "Diplodus vulgaris", "Sarago fasciato(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Nudibranchia", "Discodorididae", "Discodoris atromaculata", "Vacchetta di mare(ITALIA)"},
    {A, "Echinodermata", "Eleutherozoa", "Asteroidea", "Spinulosida", "Echinasteridae", "Echinaster sepositus", "Stella rossa(ITALIA)"},
    {A, "Echinodermata", "Eleutherozoa", "Echinoidea", "Echinoida", "Echinidae", "Echinus melo", "Riccio melone(ITALIA)"},
    {A, "Anellida", "", "Clitellata", "Haplotaxida", "Enchytraeidae", "Enchytraeus adriacus", "Enchitreo(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Serranidae", "Epinephelus marginatus", "Cernia(ITALIA)"},
    {A, "Cnidaria", "", "Anthozoa octocorallia", "Gorgonacea", "Plexauridae", "Eunicella cavolinii", "Gorgonia gialla(ITALIA)"},
    {A, "Arthropoda", "", "Crustacea", "Decapoda", "Paguridae", "Eupagurus bernardus", "Paguro bernardo(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Beloniformes", "Exocoetidae", "Exonautes rondeleti", "Pesce volante(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Nudibranchia", "Flabellinidae", "Flabellina affinis", "Flabellina viola(ITALIA)"},
    {A, "Cnidaria", "", "Anthozoa hexacorallia", "Zoantharia", "Parazoanthidae", "Gerardia savaglia", "Falso corallo nero(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Gobiidae", "Gobius buccichii", "Ghiozzo dell'anemone(ITALIA)"},
    {V, "Phycophyta", "", "Chlorophyceae", "Caulerpales", "Udoteaceae", "Halimeda tuna", "Alga fico d'India(ITALIA)"},
    {A, "Tunicata", "", "Ascidiacea", "Stolidobranchia", "Pyuridae", "Halocynthia papillosa", "Ascidia rossa(ITALIA)"},
    {V, "Phycophyta", "", "Prasinophyceae", "Pyramimonadales", "Halosphaeraceae", "Halosphaera viridis", "Alosfera(ITALIA)"},
    {A, "Anellida", "", "Polychaeta", "Errantia", "Amphinomidae", "Hermodice carunculata", "Vermocane(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Syngnathiformes", "Syngnathidae", "Hippocampus guttulatus", "Cavalluccio marino(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Beryciformes", "Holocentridae", "Holocentrus ruber", "Pesce scoiattolo(ITALIA)"},
    {A, "Echinodermata", "Eleutherozoa", "Holothuroidea", "Aspidochirotida", "Holothuriidae", "Holoturia tubulosa", "Oloturia-Cetriolo di mare(ITALIA)"},
    {A, "Arthropoda", "", "Crustacea", "Decapoda", "Nephropidae", "Homarus gammarus", "Astice-Lupicante-Longobardo(ITALIA)"},
    {V, "Schyzophyta", "", "Cyanophyceae", "Chamaesiphonales", "Pleurocapsaceae", "Hyella cespitosa", "Hyella cespitosa(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Labridae", "Labrus merula", "Tordo nero(ITALIA)"},
    {V, "Phycophyta", "", "Phaeophyceae", "Laminariales", "Laminariaceae", "Laminaria rodriguezii", "Laminaria(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Carangidae", "Lichia amia", "Leccia(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Centracanthidae", "Maena maena", "Menola(ITALIA)"},
    {A, "Arthropoda", "", "Crustacea", "Decapoda", "Majidae", "Maja squinado", "Grancevola(ITALIA)"},
    {A, "Porifera", "", "Sclerospongiae", "Merliida", "Merliidae", "Merlia normani", "Merlia(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Tetrodontiformes", "Molidae", "Mola mola", "Pesce luna(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Mammalia", "Carnivora", "Phocidae", "Monachus albiventer", "Foca monaca(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Moronidae", "Morone labrax", "Spigola-Branzino(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Mugiliformes", "Mugilidae", "Mugil cephalus", "Cefalo(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Mullidae", "Mullus barbatus", "Triglia di fango(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Mullidae", "Mullus surmuletus", "Triglia di scoglio(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Anguilliformes", "Muraenidae", "Murena helena", "Murena(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Chondroichthyes", "Rajiformes", "Myliobatidae", "Myliobatis aquila", "Aquila di mare(ITALIA)"},
    {A, "Tentaculata", "", "Bryozoa", "Cheilostomata", "Myriaporidae", "Myriapora truncata", "Falso corallo(ITALIA)"},
    {A, "Anellida", "", "Myzostomida", "Proboscidea", "Myzostomatidae", "Myzostoma cirriferum", "Mizostoma(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Caenogastropoda", "Ovulidae", "Neosimnia spelta", "Simnia(ITALIA)"},
    {A, "Arthropoda", "", "Pantopoda", "Pantopoda", "Nymphonidae", "Nymphon gracile", "Ragno di mare(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Sparidae", "Oblada melanura", "Occhiata(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Cephalopoda", "Octopoda", "Octopodidae", "Octopus macropus", "Polpessa(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Cephalopoda", "Octopoda", "Octopodidae", "Octopus vulgaris", "Polpo(ITALIA)"},
    {A, "Tunicata", "", "Appendicularia", "Copelata", "Oikopleuridae", "Oikopleura dioica", "Appendicolaria(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Onchidiida", "Onchidiidae", "Onchidella celtica", "Onchidella(ITALIA)"},
    {A, "Echinodermata", "Eleutherozoa", "Asteroidea", "Valvatida", "Ophidiasteridae", "Ophidiaster ophidianus", "Stella arancione(ITALIA)"},
    {A, "Echinodermata", "Eleutherozoa", "Ophiuroidea", "Ophiurida", "Ophiotrichidae", "Ophiotrix fragilis", "Ofiura fragile(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Archaeopulmonata", "Ellobiidae", "Ovatella myosotis", "Ovatella(ITALIA)"},
    {V, "Phycophyta", "", "Phaeophyceae", "Dictyotales", "Dictyotaceae", "Padina pavonia", "Coda di pavone(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Sparidae", "Pagellus mormyrus", "Mormora(ITALIA)"},
    {A, "Arthropoda", "", "Crustacea", "Decapoda", "Palinuridae", "Palinurus vulgaris", "Aragosta(ITALIA)"},
    {A, "Echinodermata", "Eleutherozoa", "Echinoidea", "Echinoida", "Parechinidae", "Paracentrotus lividus", "Riccio femmina(ITALIA)"},
    {A, "Cnidaria", "", "Anthozoa octocorallia", "Gorgonacea", "Plexauridae", "Paramuricea clavata", "Gorgonia rossa(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Archaeogastropoda", "Patellidae", "Patella ferruginea", "Patella ferruginea(ITALIA)"},
    {A, "Cnidaria", "", "Scyphozoa", "Semaeostomeae", "Pelagiidae", "Pelagia noctiluca", "Medusa luminosa(ITALIA)"},
    {A, "Cnidaria", "", "Anthozoa octocorallia", "Pennatulacea", "Pennatulidae", "Pennatula rubra", "Penna di mare rossa(ITALIA)"},
    {A, "Tentaculata", "", "Bryozoa", "Cheilostomata", "Bitectiporidae", "Pentapora fascialis", "Trina di mare(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Cyclostomata", "Petromyzontiformes", "Petromyzontidae", "Petromyzon marinus", "Lampreda di mare(ITALIA)"},
    {V, "Phycophyta", "", "Rhodophyceae", "Cryptonemiales", "Peyssonneliaceae", "Peyssonnelia squamaria", "Peyssonnelia(ITALIA)"},
    {A, "Porifera", "", "Hyalospongiae", "Amphidiscosida", "Pheronematidae", "Pheronema grayi", "Spugna silicea(ITALIA)"},
    {A, "Tentaculata", "", "Phoronidea", "Phoronida", "Phoronidae", "Phoronis mulleri", "Foronide(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Gadiformes", "Phycidae", "Phycis blennoides", "Musdea bianca(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Nudibranchia", "Phyllidiidae", "Phyllidia flava", "Fillidia gialla(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Bivalvia", "Pterioida", "Pinnidae", "Pinna nobilis", "Nacchera(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Notaspidea", "Pleurobranchidae", "Pleurobranchus testudinaria", "Pleurobranco(ITALIA)"},
    {V, "Spermatophyta", "Angiospermae", "Monocotyledonae", "Helobiae", "Posidoniaceae", "Posidonia oceanica", "Posidonia(ITALIA)"},
    {A, "Plathelminthes", "", "Turbellaria", "Polycladida", "Euryleptidae", "Prostheceraeus splendidus", "Verme piatto(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Scaphopoda", "Gadilida", "Pulsellidae", "Pulsellum lofotense", "Dentalio(ITALIA)"},
    {A, "Tunicata", "", "Thaliacea", "Pyrosomida", "Pyrosomatidae", "Pyrosoma atlanticum", "Pirosoma(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Rhodopida", "Rhodopidae", "Rhodope veranyi", "Rodope(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Pleuronectiformes", "Scophthalmidae", "Rhombus maximus", "Rombo chiodato(ITALIA)"},
    {A, "Anellida", "", "Polychaeta", "Sedentaria", "Sabellidae", "Sabella spallanzanii", "Spirografo(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Sciaenidae", "Sciaena umbra", "Corvina(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Scopeliformes", "Myctophidae", "Scopelus benoiti", "Pesce lanterna(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Scorpaeniformes", "Scorpaenidae", "Scorpaena porcus", "Scorfano nero(ITALIA)"},
    {A, "Arthropoda", "", "Crustacea", "Decapoda", "Scyllaridae", "Scyllarides latus", "Magnosa(ITALIA)"},
    {A, "Arthropoda", "", "Crustacea", "Decapoda", "Scyllaridae", "Scyllarus arctus", "Cicala di mare(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Cephalopoda", "Sepiida", "Sepiidae", "Sepia officinalis", "Seppia(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Serranidae", "Serranus cabrilla", "Sciarrano(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Serranidae", "Serranus scriba", "Perchia(ITALIA)"},
    {A, "Tentaculata", "", "Bryozoa", "Cheilostomata", "Phidoloporidae", "Sertella septentrionalis", "Trina di Nettuno(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Pleuronectiformes", "Soleidae", "Solea solea", "Sogliola(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Sparidae", "Sparus auratus", "Orata(ITALIA)"},
    {A, "Echinodermata", "Eleutherozoa", "Echinoidea", "Temnopleuroida", "Toxopneustidae", "Sphaerechinus granularis", "Riccio viola(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Sphyraenidae", "Sphyraena sphyraena", "Barracuda mediterraneo(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Centracanthidae", "Spicara smaris", "Zerro(ITALIA)"},
    {A, "Porifera", "", "Demospongiae", "Dictyoceratida", "Spongiidae", "Spongia officinalis", "Spugna da bagno(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Labridae", "Symphodus tinca", "Tordo pavone(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Syngnathiformes", "Syngnathidae", "Syngnathus acus", "Pesce ago(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Labridae", "Thalassoma pavo", "Donzella pavonina(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Scombridae", "Thunnus thynnus", "Tonno rosso(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Saccoglossa", "Plakobranchidae", "Thuridilla hopei", "Turidilla(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Chondroichthyes", "Torpediniformes", "Torpedinidae", "Torpedo torpedo", "Torpedine occhiata(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Trachinidae", "Trachinus draco", "Tracina drago(ITALIA)"},
    {A, "Mollusca", "Conchifera", "Gastropoda", "Basommatophora", "Trimusculidae", "Trimusculus", "Trimuscolo(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Tripterygiidae", "Tripterygion delaisi", "Peperoncino giallo(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Perciformes", "Sciaenidae", "Umbrina cirrhosa", "Ombrina(ITALIA)"},
    {A, "Chordata", "Vertebrata", "Osteichthyes", "Zeiformes", "Zeidae", "Zeus faber", "Pesce San Pietro(ITALIA)"},
    {V, "Spermatophyta", "Angiospermae", "Monocotyledonae", "Helobiae", "Potamogetonaceae", "Zostera marina", "Alega(ITALIA)"},
};
// clang-format on

// The genus is the first word of the scientific name (the whole name when it has one word).
std::string GenusOf(const std::string& species) {
    // find gives the index of the first space, which is also the length of the first word: for
    // "Actinia equina" it is 7, so substr(0, 7) yields "Actinia". Without a space find returns
    // npos, and substr limits that length to the end of the text, so "Trimusculus" comes back
    // whole with no separate test. An empty name gives an empty genus by the same route.
    return species.substr(0, species.find(' '));
}

}  // namespace

// Hands out the built-in list as full records, in table order, so index i here is row i of
// kEntries and the list stays sorted by scientific name. Callers get a const reference to one
// shared array that lasts until the program ends; a caller that needs to change or extend the list
// has to work on its own copy.
const std::array<SpeciesTaxonomy, BuiltInSpeciesCount>& BuiltInSpecies() {
    // A function-local static is built on the first call and reused afterwards, so the conversion
    // runs once, and the language makes simultaneous first calls wait for it. The lambda is called
    // on the spot so that the array can be filled by a loop and still be const. If it throws, for
    // instance when memory runs out, the static stays unbuilt and the next call tries again.
    static const std::array<SpeciesTaxonomy, BuiltInSpeciesCount> list = [] {
        // Declared without initial values because the loop assigns every element before the array
        // is returned.
        std::array<SpeciesTaxonomy, BuiltInSpeciesCount> out;
        // The bound comes from the output array, yet it is also right for kEntries, since both are
        // sized by BuiltInSpeciesCount. Giving either one its own size would break that and could
        // make the loop read past the table.
        for (size_t i = 0; i < out.size(); ++i) {
            // Bound by reference, since the row is only read and already lives for the whole
            // program.
            const Entry& e = kEntries[i];
            // The values are matched to SpeciesTaxonomy by position, so a change in that type's
            // field order must be repeated here. Ten values come from eight columns: the genus is
            // inserted before the species, and the ninth is an empty text with no column in Entry.
            // The first row becomes "Vegetalis", "Phycophyta", "", "Chlorophyceae",
            // "Dasycladales", "Dasycladaceae", "Acetabularia", "Acetabularia acetabulum", "",
            // "Acetabularia(ITALIA)".
            out[i] = {e.Kingdom, e.Phylum,           e.Subphylum, e.Class, e.Order,
                      e.Family,  GenusOf(e.Species), e.Species,   "",      e.LocalNames};
        }
        // Returned by value into the static, so nothing refers to the lambda's local array once it
        // has ended.
        return out;
    }();
    // Returning a reference is valid because the array is static; with an ordinary local it would
    // dangle as soon as the function returned.
    return list;
}

}  // namespace observations
