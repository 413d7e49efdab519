// The message catalogue: the app's own words in 19 languages, 24 rows each.
// Texts keep their trailing spaces: labels are centred with them. Rows 0, 7
// and 8 are web addresses on the maker's site, row 6 the legal notice.
#include "core/document_class.h"
#include "store/product_settings.h"

namespace korvane {

namespace {

// One language's share of the catalogue, holding only what cannot be computed. It has 18 texts for
// 24 rows because rows 1 and 2 stay empty and rows 0, 6, 7 and 8 are put together in
// fill_message_table. The position of an entry in kLanguages is the language's index everywhere:
// mg_language, kLanguageTags, kEnglish and kCzech all count by it, so a new language goes at the
// end, or those must move with it.
struct language_words {
  // Joined directly to maker_site, which has no trailing slash, so a path must begin with one.
  // English has an empty path, which leaves its row 8 equal to the bare site address of row 0.
  const char16_t* site_path;  // the language's own pages on the maker's site
  // Holds the sentence alone: the holder's name is the same in every language and is put before it
  // when row 6 is built.
  const char16_t* rights;     // "All rights reserved." for the legal notice
  // Rows 3, 4, 5, then 9 to 23.
  const char16_t* rows[18];
};

// clang-format off
const language_words kLanguages[] = {
  {u"/cz/", u"Všechna práva vyhrazena.",
   {u"Nastavení ", u"Jazyk ", u"Podmínky použití ",
    u"Nápověda  ", u"Naše aplikace  ", u"Vzhled  ", u"O aplikaci ",
    u"Počet desetinných míst ", u"Zaokrouhlení zlomku na nejbližší ", u"Výstupní formát ",
    u"Zobrazit výsledky ", u"Symboly pro stopy a palce ",
    u"a", u"Automatický ", u"Americké ", u"Metrické ", u"Zlomky ", u"Desetinná čísla "}},
  {u"", u"All rights reserved.",
   {u"Settings ", u"Language ", u"Terms of Use ",
    u"Help  ", u"Our Apps  ", u"Appearance  ", u"About ",
    u"Number of decimal places ", u"Round fraction to nearest ", u"Output format ",
    u"Show results ", u"Feet and inches symbols ",
    u"and", u"Auto ", u"US ", u"Metric ", u"Fractions ", u"Decimals "}},
  {u"/ru/", u"Все права защищены.",
   {u"Настройки ", u"Язык ", u"Условия использования ",
    u"Справка  ", u"Наши приложения  ", u"Внешний вид  ", u"О программе",
    u"Число десятичных знаков ", u"Округление дроби до ближайшей ", u"Формат вывода ",
    u"Показать результаты ", u"Символы футов и дюймов ",
    u"и", u"Автоматический ", u"Американские ", u"Метрические ", u"Дроби ", u"Десятичныe числа "}},
  {u"/de/", u"Alle Rechte vorbehalten.",
   {u"Einstellungen ", u"Sprache ", u"Nutzungsbedingungen ",
    u"Hilfe  ", u"Unsere Apps  ", u"Erscheinungsbild  ", u"Über ",
    u"Anzahl Dezimalstellen ", u"Runden auf die nächste ", u"Ausgabeformat ",
    u"Zeige Ergebnisse ", u"Fuß und Zoll Symbole ",
    u"und", u"automatisch ", u"amerikanische ", u"metrische ", u"Brüche ", u"Dezimalzahlen "}},
  {u"/fr/", u"Tous droits réservés.",
   {u"Réglages ", u"Langue ", u"Conditions d'utilisation ",
    u"Aide  ", u"Nos applications  ", u"Apparence  ", u"À propos de ",
    u"Nombre de décimales ", u"Arrondir au plus proche ", u"Format de sortie ",
    u"Montrer les résultats ", u"Pied et pouce des symboles ",
    u"et", u"Automatique ", u"Américaine ", u"Métrique ", u"Fractions ", u"Nombres décimaux "}},
  {u"/es/", u"Todos los derechos reservados.",
   {u"Ajustes ", u"Idioma ", u"Condiciones de uso ",
    u"Ayuda  ", u"Nuestras aplicaciones  ", u"Apariencia  ", u"Acerca de ",
    u"Posiciones decimales ", u"Redondear al más cercano ", u"Formato de salida ",
    u"Mostrar resultados ", u"Pies y pulgadas simbolos ",
    u"y", u"Automático ", u"Americano ", u"Métrico ", u"Fracciones ", u"Números decimales "}},
  {u"/pt/", u"Todos os direitos reservados.",
   {u"Definições ", u"Idioma ", u"Termos e condições de uso ",
    u"Ajudar  ", u"Nossos aplicações  ", u"Aparência  ", u"Acerca do ",
    u"Casas decimais ", u"Arredondar para o mais próximo ", u"Formato de saída ",
    u"Mostrar resultados ", u"Pé e polegada símbolos ",
    u"e", u"Automático ", u"EUA ", u"Métrico ", u"Frações ", u"Números decimais "}},
  {u"/da/", u"Alle rettigheder forbeholdes.",
   {u"Indstillinger ", u"Sprog ", u"Betingelser for brug ",
    u"Hjælp  ", u"Vores apps  ", u"Udseende  ", u"Om ",
    u"Antal decimaler ", u"Afrunding til nærmeste ", u"Output format ",
    u"Vis resultater ", u"Fod og tomme symboler ",
    u"og", u"Automatisk ", u"Amerikansk ", u"Metrisk ", u"Brøker ", u"Decimaltal "}},
  {u"/nl/", u"Alle rechten voorbehouden.",
   {u"Instellingen ", u"Taal ", u"Voorwaarden ",
    u"Help  ", u"Onze apps  ", u"Weergave  ", u"Over ",
    u"Aantal decimalen ", u"Afronden op de dichtstbijzijnde ", u"Uitvoerformaat ",
    u"Toon resultaten ", u"Voet en inch symbolen ",
    u"en", u"Automatisch ", u"VS ", u"Metrisch ", u"Breuken ", u"Decimale getallen "}},
  {u"/it/", u"Tutti i diritti riservati.",
   {u"Impostazioni ", u"Lingua ", u"Condizioni d'uso ",
    u"Aiuto  ", u"Le nostre app  ", u"Aspetto  ", u"Informazioni su ",
    u"Numero di posizioni decimali ", u"Arrotondamento al più vicino ", u"Formato di output ",
    u"Mostra i risultati ", u"Piedi e pollici simboli ",
    u"e", u"Automatico ", u"Americano ", u"Metrico ", u"Frazioni ", u"Numeri decimali "}},
  {u"/fi/", u"Kaikki oikeudet pidätetään.",
   {u"Asetukset ", u"Kieli ", u"Käyttöehdot ",
    u"Ohje  ", u"Lisää sovelluksia  ", u"Ulkoasu  ", u"Tietoja: ",
    u"Desimaali määrä ", u"Pyöristäminen lähimpään ", u"Tulostusmuoto ",
    u"Näytä tulokset ", u"Jalka ja tuuma symbolit ",
    u"ja", u"Automaattinen ", u"Yhdysvallat ", u"Metrijärjestelmä ", u"Murtoluku ", u"Desimaaliluku "}},
  {u"/el/", u"Με επιφύλαξη παντός δικαιώματος.",
   {u"Ρυθμίσεις ", u"Γλώσσα ", u"Όροι χρήσης ",
    u"Βοήθεια  ", u"Των εφαρμογών μας  ", u"Εμφάνιση  ", u"Πληροφορίες για το ",
    u"Δεκαδικά ψηφία ", u"Στρογγυλοποίηση στο πλησιέστερο ", u"Μορφή εξόδου ",
    u"Εμφάνιση αποτελεσμάτων ", u"Πόδι και ίντσα σύμβολα ",
    u"και", u"Αυτόματο ", u"ΗΠΑ ", u"Μετρικό σύστημα ", u"Κλασμάτων ", u"Δεκαδικοί αριθμοί "}},
  {u"/tr/", u"Tüm hakları saklıdır.",
   {u"Ayarlar ", u"Dil ", u"Kullanım Şartları ",
    u"Yardım  ", u"Daha fazla uygulama  ", u"Görünüş  ", u"Hakkında ",
    u"Ondalık basamak sayısı ", u"En yakına yuvarlama ", u"Çıkış formatı ",
    u"Sonuçları göster ", u"Fit ve i̇nç semboller ",
    u"ve", u"Otomatik ", u"ABD ", u"Metrik ", u"Kesirler ", u"Ondalık sayılar "}},
  {u"/ja/", u"無断転載を禁じます。",
   {u"設定 ", u"言語 ", u"利用規約 ",
    u"ヘルプ  ", u"私たちのアプリ  ", u"アピアランス  ", u"について ",
    u"小数点以下の桁数 ", u"最近接丸め ", u"出力フォーマット ",
    u"結果を示す ", u"フィート そして インチ シンボル ",
    u"そして", u"自動 ", u"米 ", u"メートル法 ", u"分数 ", u"小数 "}},
  {u"/ko/", u"모든 권리 보유.",
   {u"설정 ", u"언어 ", u"이용 약관 ",
    u"도움말  ", u"우리의 앱  ", u"모양새  ", u"에 관한정 ",
    u"소수 자릿수 ", u"가장 가까운  반올림 ", u"출력 형식 ",
    u"결과 보여줘 ", u"피트 과 인치 기호들 ",
    u"과", u"오토매틱 ", u"미국 ", u"미터법의 ", u"분수 ", u"소수점 숫자 "}},
  {u"/no/", u"Alle rettigheter forbeholdt.",
   {u"Innstillinger ", u"Språk ", u"Vilkår for bruk ",
    u"Hjelp  ", u"Appene våre  ", u"Utseende  ", u"Om ",
    u"Antall desimaler ", u"Avrunding til nærmeste ", u"Utgående format ",
    u"Vis resultater ", u"Fot og tomme symboler ",
    u"og", u"Automatisk ", u"Amerikansk ", u"Metrisk ", u"Brøker ", u"Desimaltall "}},
  {u"/sv/", u"Alla rättigheter förbehållna.",
   {u"Inställningar ", u"Språk ", u"Användningsvillkor ",
    u"Hjälp  ", u"Våra appar  ", u"Utseende  ", u"Om ",
    u"Antalet decimaler ", u"Avrundning till närmaste ", u"Utmatningsformat ",
    u"Visa resultat ", u"Fot och tum symboler ",
    u"och", u"Automatisk ", u"USA ", u"Metrisk ", u"Bråk ", u"Decimaltal "}},
  {u"/zh/", u"保留所有权利。",
   {u"设置 ", u"语言 ", u"使用条款 ",
    u"帮助  ", u"我們的應用  ", u"外观  ", u"关于 ",
    u"小数位数 ", u"四舍五入到最近 ", u"輸出格式 ",
    u"顯示結果 ", u"英尺 和 英吋 符號 ",
    u"和", u"自動 ", u"英吋 ", u"公制 ", u"分數 ", u"十进制数 "}},
  {u"/pl/", u"Wszelkie prawa zastrzeżone.",
   {u"Ustawienia ", u"Język ", u"Warunki korzystania ",
    u"Pomoc  ", u"Nasze aplikacje  ", u"Wygląd  ", u"O aplikacji ",
    u"Liczba miejsc po przecinku ", u"Zaokrąglanie ułamka do najbliższej ", u"Format wyjściowy ",
    u"Pokaż wyniki ", u"Stopa i cal symbolika ",
    u"i", u"Automatyczny ", u"Amerykański ", u"Metryczny ", u"Ułamki ", u"Liczby dziesiętne "}},
};
// clang-format on

constexpr int kRows = 24;
// Fallback for a language index outside the tables, used by both message and language_tag so that
// the words and the announced language agree. It has to stay the position of the English entry in
// kLanguages.
constexpr int kEnglish = 1;
// The one language whose terms of use, row 7, have a page of their own; it must stay the position
// of the Czech entry in kLanguages.
constexpr int kCzech = 0;

// The language tag of each language, in index order: what the page's lang
// attribute says, so that screen readers pick the right voice. Norwegian is
// Bokmål and the Chinese is written in simplified characters.
const char16_t* const kLanguageTags[] = {u"cs", u"en", u"ru", u"de",      u"fr", u"es", u"pt",
                                         u"da", u"nl", u"it", u"fi",      u"el", u"tr", u"ja",
                                         u"ko", u"nb", u"sv", u"zh-Hans", u"pl"};
// Catches a language added to one table and not the other, but compares lengths only. Two tags in
// swapped places would still compile and give a page the wrong voice, so the order has to be
// checked by eye.
static_assert(std::size(kLanguageTags) == std::size(kLanguages), "one tag per language");

}  // namespace

// Expands the compact table into full 24-row lists, one for each language, which message then
// reads by index. Clearing first makes a repeated call rebuild the 19 lists instead of appending
// another 19. It also ends the life of every reference message has handed out.
void document_class::fill_message_table() {
  ma_mg_message.clear();
  const int languages = static_cast<int>(std::size(kLanguages));
  for (int language = 0; language < languages; ++language) {
    const language_words& words = kLanguages[language];
    // Starts with 24 empty texts, so a row that is not assigned below reads as empty text and
    // later rows keep their numbers. A new list is needed on each pass because the previous one
    // has been moved into the table.
    std::vector<text> rows(kRows);
    rows[0] = product::maker_site;
    // Rows 1 and 2 are reserved and stay empty.
    rows[3] = words.rows[0];
    // Rows 3 to 5 sit three places after their source index, while rows from 9 on sit six after
    // it, since the three computed rows 6 to 8 come in between.
    rows[4] = words.rows[1];
    rows[5] = words.rows[2];
    // The line break is markup, so whatever shows this row has to treat it as rich text; as plain
    // text the tag itself would be visible.
    rows[6] = product::rights_holder + u"<br>" + words.rights;  // rich text, two lines
    // Every language but Czech gets the English terms, even those with pages of their own: German
    // has the English page here and its own pages in row 8.
    rows[7] = product::maker_site + (language == kCzech ? u"/cz/eula.html" : u"/en/eula.html");
    rows[8] = product::maker_site + words.site_path;
    // Row 9 takes words.rows[3], the help label, and row 23 takes words.rows[17], the decimals
    // label, the last of the 18. An entry in kLanguages with too few texts still compiles and
    // leaves null pointers at its end, which would be read here.
    for (int row = 9; row < kRows; ++row) rows[row] = words.rows[row - 6];
    ma_mg_message.push_back(std::move(rows));
  }
}

// Needs fill_message_table to have run, because even the English fallback is looked up in the
// filled table. The result refers into that table rather than being a copy, so it must not be kept
// across a refill.
const text& document_class::message(int row) const {
  const int languages = static_cast<int>(ma_mg_message.size());
  // With 19 languages, 18 selects Polish, while -1 or 19 gives English.
  const int language = mg_language >= 0 && mg_language < languages ? mg_language : kEnglish;
  // Only the language is range-checked; the caller must pass a row from 0 to 23.
  return ma_mg_message[language][row];
}

// Reads the constant tag table and not the filled catalogue, so unlike message it works before
// fill_message_table has run. It returns a text of its own, which stays valid after the language
// changes.
text document_class::language_tag() const {
  const int languages = static_cast<int>(std::size(kLanguageTags));
  return kLanguageTags[mg_language >= 0 && mg_language < languages ? mg_language : kEnglish];
}

}  // namespace korvane
