// Filled by the forms.
