// Writes one public holiday file per country into ../holidays from the
// date-holidays package: public holidays only, this year and the ten after it.
// A substitute day of a public holiday is public too (the package files some as
// bank days); a regional public holiday is listed when the regions keeping it hold
// most of the country's people; names take the country's own English where the
// package has it ("Labor Day" in the United States).
//
//   npm ci && node generate-holidays.mjs [first year]
import Holidays from 'date-holidays';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const outDir = join(here, '..', 'holidays');
const firstYear = Number(process.argv[2] ?? new Date().getFullYear());
const lastYear = firstYear + 10;
const version = JSON.parse(readFileSync(join(here, 'node_modules', 'date-holidays', 'package.json'), 'utf8')).version;

if (!Number.isInteger(firstYear) || firstYear < 1900 || firstYear > 2900) {
  console.error(`not a year: ${process.argv[2]}`);
  process.exit(1);
}

const regionNames = new Intl.DisplayNames(['en'], { type: 'region' });
const dayMs = 24 * 60 * 60 * 1000;

// A field is quoted when it holds the delimiter, a quote or outer spaces.
function field(text) {
  return /[",\r\n]|^\s|\s$/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

// Header lines carry exactly one delimiter each, so the reader finds it in the first pass.
function headerText(text) {
  return text.replace(/[,"\r\n]/g, ' ').trim();
}

function fileName(country) {
  return `${country.replace(/[\/\\:*?"<>|]/g, '-')}.phf`;
}

// People by region, in millions (national statistics, early 2020s), for the countries
// whose regions keep public holidays of their own.
const regionPeople = {
  AU: { NSW: 8.2, VIC: 6.7, QLD: 5.4, WA: 2.8, SA: 1.8, TAS: 0.57, ACT: 0.46, NT: 0.25 },
  CA: { ON: 15.6, QC: 8.9, BC: 5.6, AB: 4.7, MB: 1.4, SK: 1.2, NS: 1.0, NB: 0.8, NL: 0.5, PE: 0.17, NT: 0.045, YT: 0.044, NU: 0.04 },
  DE: { NW: 17.9, BY: 13.2, BW: 11.1, NI: 8.0, HE: 6.3, RP: 4.1, SN: 4.1, BE: 3.7, SH: 2.9, BB: 2.5, ST: 2.2, TH: 2.1, HH: 1.9, MV: 1.6, SL: 1.0, HB: 0.7 },
  GB: { ENG: 56.5, SCT: 5.4, WLS: 3.1, NIR: 1.9 },
};

function languagesOf(code) {
  return [`en-${code.toLowerCase()}`, 'en'];
}

// Whether the country moves public holidays off the weekend as public days of their own:
// then a substitute day the package files as a bank day is public too.
function substitutesArePublic(calendar) {
  for (let year = firstYear; year <= lastYear; ++year) {
    if ((calendar.getHolidays(year) || []).some((h) => h.type === 'public' && h.substitute))
      return true;
  }
  return false;
}

// Public holidays, and the substitute days of public holidays where the country keeps them so.
function publicDays(calendar, year, withSubstitutes) {
  const all = calendar.getHolidays(year) || [];
  const publicNames = [...new Set(all.filter((h) => h.type === 'public' && !h.substitute).map((h) => h.name))];
  return all.filter((h) => h.type === 'public' || (withSubstitutes && h.substitute && h.type === 'bank' && publicNames.some((name) => h.name.startsWith(name))));
}

// The regional public holidays of a year kept where most of the country's people live.
function majorityRegionalDays(code, year) {
  const people = regionPeople[code];
  if (!people)
    return [];
  const total = Object.values(people).reduce((a, b) => a + b, 0);
  const shares = new Map();
  for (const [region, count] of Object.entries(people)) {
    const calendar = new Holidays(code, region, { languages: languagesOf(code) });
    for (const holiday of publicDays(calendar, year, substitutesArePublic(calendar))) {
      const key = `${holiday.date.slice(0, 10)} ${holiday.name}`;
      const entry = shares.get(key) ?? { holiday, people: 0 };
      entry.people += count;
      shares.set(key, entry);
    }
  }
  return [...shares.values()].filter((entry) => entry.people * 2 > total).map((entry) => entry.holiday);
}

function holidayLines(code) {
  const calendar = new Holidays(code, { languages: languagesOf(code) });
  const withSubstitutes = substitutesArePublic(calendar);
  const seen = new Set();
  const days = [];
  for (let year = firstYear; year <= lastYear; ++year) {
    for (const holiday of [...publicDays(calendar, year, withSubstitutes), ...majorityRegionalDays(code, year)]) {
      // "YYYY-MM-DD hh:mm:ss" in the country's own time; a holiday of several days lists each.
      const [y, m, d] = holiday.date.slice(0, 10).split('-').map(Number);
      const length = Math.max(1, Math.round((holiday.end - holiday.start) / dayMs));
      for (let i = 0; i < length; ++i) {
        const day = new Date(Date.UTC(y, m - 1, d + i));
        if (day.getUTCFullYear() > lastYear)
          continue;
        const key = `${day.toISOString().slice(0, 10)} ${holiday.name.trim()}`;
        if (seen.has(key))
          continue;
        seen.add(key);
        days.push({ day, name: holiday.name.trim() });
      }
    }
  }
  days.sort((a, b) => a.day - b.day);
  return days.map(({ day, name }) =>
    [day.getUTCDate(), day.getUTCMonth() + 1, day.getUTCFullYear(), field(name)].join(','));
}

mkdirSync(outDir, { recursive: true });
for (const old of readdirSync(outDir).filter((name) => name.endsWith('.phf')))
  rmSync(join(outDir, old));

let written = 0;
for (const code of Object.keys(new Holidays().getCountries('en'))) {
  const country = headerText(regionNames.of(code) || new Holidays().getCountries('en')[code]);
  const lines = holidayLines(code);
  if (lines.length === 0) {
    console.warn(`${country}: no public holidays, no file`);
    continue;
  }
  const header = [
    `Morvane Public Holiday File,${country}`,
    `Years,${firstYear} to ${lastYear}`,
    `Source,date-holidays ${version} (public holidays and those of most regions)`,
  ];
  writeFileSync(join(outDir, fileName(country)), [...header, ...lines].join('\n') + '\n', 'utf8');
  ++written;
}
console.log(`${written} files for ${firstYear} to ${lastYear} in ${outDir}`);
